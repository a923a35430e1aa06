/*
 * Turns trees of game objects into JSON documents and back, and copies live objects by the same
 * route. Writing numbers the objects first, so that a reference can name one that comes later.
 * Reading creates objects and components, then applies the collected fields once the ids are
 * known, and last runs the after-deserialize hooks; activation is deferred meanwhile, and an error
 * removes what was built. Instantiate and Clone build in a temporary staging scene, move the
 * result to its place and only then activate it.
 */
#include "engine/core/SceneData.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

using nlohmann::json;

namespace {

// -- Writing --------------------------------------------------------------------------------

class WriteContext final : public FieldContext {
 public:
  // A null list means a document is written, and references leaving the tree become null. With a
  // list they are stored there by index; the list is not owned and must outlive the context.
  explicit WriteContext(std::vector<Handle<Object>>* externals) : m_externals(externals) {}

  void Number(const GameObject& go) {
    // The size is read before the insertion, so ids start at 1 and run parent first: a root is 1,
    // its first child 2, that child's child 3.
    m_ids.emplace(&go, static_cast<int>(m_ids.size()) + 1);
    for (int i = 0; i < go.transform()->childCount(); ++i) Number(*go.transform()->GetChild(i)->gameObject());
  }
  // Throws for an object that was not numbered, so Number must have covered the whole tree before
  // WriteObject starts.
  int IdOf(const GameObject& go) const { return m_ids.at(&go); }

  json WriteReference(const Object* object) override {
    if (object == nullptr || object->destroyed()) return nullptr;
    const auto* component = dynamic_cast<const Component*>(object);
    const auto* go = component ? component->gameObject() : dynamic_cast<const GameObject*>(object);
    if (go != nullptr) {
      auto it = m_ids.find(go);
      if (it != m_ids.end()) {
        json ref = {{"ref", it->second}};
        // The index, not the type name, identifies the component, because an object can carry
        // several of one type.
        if (component != nullptr) ref["componentIndex"] = go->GetComponentIndex(component);
        return ref;
      }
    }
    // Outside the tree: a copy keeps pointing at the same object; a document cannot.
    if (m_externals == nullptr) return nullptr;
    m_externals->emplace_back(const_cast<Object*>(object));
    // The index of the entry just added: the first external reference is 0. ReadReference looks it
    // up in the same list.
    return {{"external", m_externals->size() - 1}};
  }

  Object* ReadReference(const json&, std::string& error) override {
    error = "not reading";
    return nullptr;
  }

 private:
  std::unordered_map<const GameObject*, int> m_ids;
  std::vector<Handle<Object>>* m_externals;
};

json WriteObject(const GameObject& go, WriteContext& ctx) {
  // Active state, layer, static flag and tag are written only where they differ from the defaults;
  // the reader leaves a missing one as the new object has it.
  json j = {{"name", go.name()}, {"id", ctx.IdOf(go)}};
  if (!go.activeSelf()) j["active"] = false;
  if (go.layer() != 0) j["layer"] = go.layer();
  if (go.isStatic) j["isStatic"] = true;
  if (go.tag() != GameObject::kUntagged) j["tag"] = go.tag();
  json components = json::array();
  for (int i = 0; i < go.componentCount(); ++i) {
    const Component* c = go.GetComponentAtIndex(i);
    const ComponentType& type = c->componentType();
    // The writer reads what the component keeps; the hook brings its fields up to date.
    type.RunBeforeSerialize(const_cast<Component&>(*c));
    json entry = {{"type", type.name()}};
    if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->enabled()) entry["enabled"] = false;
    json fields = json::object();
    // A field without a read function is left out of the document.
    for (const FieldInfo* f : type.Fields())
      if (f->read) fields[f->name] = f->read(*c, ctx);
    if (!fields.empty()) entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  j["components"] = std::move(components);
  if (go.transform()->childCount() > 0) {
    json children = json::array();
    for (int i = 0; i < go.transform()->childCount(); ++i)
      children.push_back(WriteObject(*go.transform()->GetChild(i)->gameObject(), ctx));
    j["children"] = std::move(children);
  }
  return j;
}

// -- Reading --------------------------------------------------------------------------------

class ReadContext final : public FieldContext {
 public:
  explicit ReadContext(const std::vector<Handle<Object>>* externals) : m_externals(externals) {}

  // Filled by CreateObject and used by ReadReference, which is why fields are applied only after
  // all objects exist.
  std::unordered_map<int64_t, GameObject*> ids;
  std::vector<GameObject*> roots;

  json WriteReference(const Object*) override { return nullptr; }

  // A null result has two meanings: with an empty error it is a proper null reference, otherwise
  // the reference is broken. Callers have to look at the error, not at the pointer.
  Object* ReadReference(const json& j, std::string& error) override {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) {
      error = "reference expected: {\"ref\": id}, {\"path\": \"a/b\"} or null";
      return nullptr;
    }
    if (j.contains("external")) {
      if (m_externals == nullptr || !j["external"].is_number_unsigned() ||
          j["external"].get<size_t>() >= m_externals->size()) {
        error = "\"external\" references exist only in copies";
        return nullptr;
      }
      // May be null without an error, when the object has been destroyed since the copy was
      // written.
      return (*m_externals)[j["external"].get<size_t>()].get();
    }
    GameObject* go = nullptr;
    if (j.contains("ref")) {
      if (!j["ref"].is_number_integer()) {
        error = "\"ref\" must be an object id";
        return nullptr;
      }
      auto it = ids.find(j["ref"].get<int64_t>());
      if (it == ids.end()) {
        error = "no object with id " + j["ref"].dump();
        return nullptr;
      }
      go = it->second;
    } else if (j.contains("path")) {
      if (!j["path"].is_string()) {
        error = "\"path\" must be a text";
        return nullptr;
      }
      go = FindPath(j["path"].get<std::string>());
      if (go == nullptr) {
        error = "no object at path '" + j["path"].get<std::string>() + "'";
        return nullptr;
      }
    } else {
      error = "reference expected: {\"ref\": id}, {\"path\": \"a/b\"} or null";
      return nullptr;
    }
    // Takes precedence over "component" if a reference has both; with neither, the reference means
    // the object itself.
    if (j.contains("componentIndex")) {
      const json& index = j["componentIndex"];
      Component* c = index.is_number_integer() ? go->GetComponentAtIndex(index.get<int>()) : nullptr;
      if (c == nullptr) error = "object '" + go->name() + "' has no component at index " + index.dump();
      return c;
    }
    if (j.contains("component")) {
      const json& name = j["component"];
      Component* c = name.is_string() ? go->GetComponent(name.get<std::string>()) : nullptr;
      if (c == nullptr) error = "object '" + go->name() + "' has no component " + name.dump();
      return c;
    }
    return go;
  }

 private:
  GameObject* FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/Menu/Panel/Play" the leading slash is gone by now, "Menu" picks the root and
    // Transform::Find gets "Panel/Play". Without a slash, substr takes the whole path as the
    // root's name.
    const size_t slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    for (GameObject* root : roots) {
      if (root->name() != root_name) continue;
      if (slash == std::string_view::npos) return root;
      Transform* t = root->transform()->Find(path.substr(slash + 1));
      // The first root with a matching name decides: later roots of the same name are not searched
      // when the rest of the path is missing here.
      return t ? t->gameObject() : nullptr;
    }
    return nullptr;
  }

  const std::vector<Handle<Object>>* m_externals;
};

// Fields set aside until all objects exist. The pointer leads into the parsed document, which must
// stay alive and unchanged until ApplyFields is through.
struct PendingFields {
  Component* component;
  const json* fields;
  std::string where;
};

// Returns an empty text if all keys are allowed, so that a misspelt key is reported instead of
// silently ignored. The callers have checked that j is an object.
std::string CheckKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }) ==
        allowed.end())
      return where + ": unknown key \"" + it.key() + "\"";
  }
  return {};
}

// Creates one object with its components, then its children by recursion, and returns an empty
// text or the first error. After an error the objects made so far remain in the scene;
// BuildAllOrNothing removes them.
std::string CreateObject(const json& node, Scene& scene, Transform* parent, const std::string& parent_path,
                         ReadContext& ctx, std::vector<PendingFields>& pending, std::vector<GameObject*>& roots) {
  if (!node.is_object()) return (parent_path.empty() ? "objects" : parent_path) + ": object expected";
  std::string name = GameObject::kDefaultName;
  if (node.contains("name")) {
    if (!node["name"].is_string()) return (parent_path.empty() ? "objects" : parent_path) + ": \"name\" must be a text";
    name = node["name"].get<std::string>();
  }
  // The position for error messages: "Play" below "Menu" is reported as "Menu/Play".
  const std::string where = parent_path.empty() ? name : parent_path + "/" + name;
  if (std::string error =
          CheckKeys(node, {"name", "id", "active", "layer", "tag", "isStatic", "components", "children"}, where);
      !error.empty())
    return error;

  GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name, &scene);
  if (parent == nullptr) {
    roots.push_back(go);
    ctx.roots.push_back(go);
  }
  if (node.contains("id")) {
    if (!node["id"].is_number_integer()) return where + ": \"id\" must be an integer";
    // The emplace fails if the id is taken. Two objects with one id would make references
    // ambiguous.
    if (!ctx.ids.emplace(node["id"].get<int64_t>(), go).second)
      return where + ": id " + node["id"].dump() + " is used twice";
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) return where + ": \"active\" must be true or false";
    go->SetActive(node["active"].get<bool>());
  }
  if (node.contains("layer")) {
    const json& layer = node["layer"];
    int index = -1;
    if (layer.is_number_unsigned()) {
      // Compared at full width before narrowing: 4294967296 cast to int first could turn into
      // layer 0. A refused number leaves index at -1 and ends in the error below.
      if (layer.get<uint64_t>() < uint64_t(LayerMask::kLayerCount)) index = static_cast<int>(layer.get<uint64_t>());
    } else if (layer.is_number_integer() && layer.get<int64_t>() >= 0 &&
               layer.get<int64_t>() < LayerMask::kLayerCount) {
      index = static_cast<int>(layer.get<int64_t>());
    }
    if (layer.is_string()) index = LayerMask::NameToLayer(layer.get<std::string>());
    if (index < 0 || index >= LayerMask::kLayerCount) return where + ": unknown layer " + layer.dump();
    go->set_layer(index);
  }
  if (node.contains("isStatic")) {
    if (!node["isStatic"].is_boolean()) return where + ": \"isStatic\" must be true or false";
    go->isStatic = node["isStatic"].get<bool>();
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) return where + ": \"tag\" must be a text";
    go->set_tag(node["tag"].get<std::string>());
  }
  if (node.contains("components")) {
    const json& list = node["components"];
    if (!list.is_array()) return where + ": \"components\" must be an array";
    // Components already claimed by an entry. Without this list, a second entry of a
    // single-instance type would overwrite the first one's component instead of going to
    // AddComponent.
    std::vector<Component*> from_entries;
    for (const json& entry : list) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        return where + ": each component needs a \"type\" text";
      const std::string type_name = entry["type"].get<std::string>();
      const std::string at = where + ": component '" + type_name + "'";
      if (std::string error = CheckKeys(entry, {"type", "enabled", "fields"}, at); !error.empty()) return error;
      const ComponentType* type = ComponentType::Find(type_name);
      if (type == nullptr) return where + ": unknown component type '" + type_name + "'";
      // A component another entry required is already there: the entry fills that one.
      Component* c = nullptr;
      if (type->disallowMultiple()) {
        for (int i = 0; i < go->componentCount() && c == nullptr; ++i) {
          Component* have = go->GetComponentAtIndex(i);
          // IsA also accepts a derived type, so an entry naming the base type fills the derived
          // component that is already there.
          if (have->componentType().IsA(*type) &&
              std::find(from_entries.begin(), from_entries.end(), have) == from_entries.end())
            c = have;
        }
      }
      if (c == nullptr) c = go->AddComponent(*type);
      if (c == nullptr) return at + " cannot be created";
      from_entries.push_back(c);
      if (entry.contains("enabled")) {
        if (!entry["enabled"].is_boolean()) return at + ": \"enabled\" must be true or false";
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b == nullptr) return at + ": only behaviours have \"enabled\"";
        b->set_enabled(entry["enabled"].get<bool>());
      }
      if (entry.contains("fields")) {
        if (!entry["fields"].is_object()) return at + ": \"fields\" must be an object";
        // Not applied yet, since a field may refer to an object further down in the document.
        pending.push_back({c, &entry["fields"], at});
      }
    }
  }
  if (node.contains("children")) {
    const json& children = node["children"];
    if (!children.is_array()) return where + ": \"children\" must be an array";
    for (const json& child : children)
      if (std::string error = CreateObject(child, scene, go->transform(), where, ctx, pending, roots);
          !error.empty())
        return error;
  }
  return {};
}

std::string ApplyFields(const std::vector<PendingFields>& pending, ReadContext& ctx) {
  for (const PendingFields& p : pending) {
    const ComponentType& type = p.component->componentType();
    // All names are checked before the first write to this component, so an unknown field is
    // reported ahead of any bad value.
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it)
      if (type.FindField(it.key()) == nullptr) return p.where + ": no field '" + it.key() + "'";
    // In registration order, so that a field another depends on is in place first.
    for (const FieldInfo* f : type.Fields()) {
      // Looping over the registered fields makes the order in the document irrelevant: for fields
      // registered as a, b, a document listing b first still writes a first. Fields it leaves out
      // keep their present value.
      auto it = p.fields->find(f->name);
      if (it == p.fields->end()) continue;
      std::string error;
      try {
        error = f->write(*p.component, *it, ctx);
      } catch (const std::exception& e) {
        error = e.what();  // a setter refusing the value
      }
      if (!error.empty()) return p.where + ": field '" + f->name + "': " + error;
    }
  }
  return {};
}

// Every component of the trees, once the whole document's fields are in place.
void RunAfterDeserialize(GameObject& go) {
  // An object's own components come before its children, so a parent's hooks run first. The counts
  // are read again each turn, as a hook may change them.
  for (int i = 0; i < go.componentCount(); ++i) {
    Component* c = go.GetComponentAtIndex(i);
    c->componentType().RunAfterDeserialize(*c);
  }
  for (int i = 0; i < go.transform()->childCount(); ++i)
    RunAfterDeserialize(*go.transform()->GetChild(i)->gameObject());
}

std::string BuildWith(const json& doc, Scene& scene, std::vector<GameObject*>& roots, ReadContext& ctx) {
  if (!doc.is_object()) return "the document must be a JSON object";
  // A new top-level key has to be added to this list too, or documents using it are refused.
  if (std::string error = CheckKeys(doc, {"objects", "format"}, "the document"); !error.empty()) return error;
  if (!doc.contains("objects") || !doc["objects"].is_array()) return "the document has no \"objects\" array";
  std::vector<PendingFields> pending;
  for (const json& node : doc["objects"])
    if (std::string error = CreateObject(node, scene, nullptr, "", ctx, pending, roots); !error.empty())
      return error;
  // Runs after the loop over all nodes, so a reference in the first object can name one in the
  // last.
  if (std::string error = ApplyFields(pending, ctx); !error.empty()) return error;
  for (GameObject* root : roots) RunAfterDeserialize(*root);
  return {};
}

}  // namespace

// -- SceneData ------------------------------------------------------------------------------

std::string SceneData::Parse(std::string_view text, json& out) {
  // Checked on the raw text before a tree is built from it; CreateObject later recurses once for
  // each level of children.
  if (JsonTooDeep(text)) return "malformed JSON: " + JsonDepthText();
  try {
    // If parsing throws, the assignment does not happen and out keeps its former value.
    out = json::parse(text.begin(), text.end());
    return {};
  } catch (const json::exception& e) {
    return std::string("malformed JSON: ") + e.what();
  }
}

namespace {
// Builds the document into the scene or leaves the scene's roots as they were. New roots are
// appended, so with 3 roots before and 2 made, an error erases from index 3 on. The caller's list
// grows only on success.
std::string BuildAllOrNothing(const json& doc, Scene& scene, std::vector<GameObject*>& roots,
                              ReadContext& ctx, std::vector<std::unique_ptr<GameObject>>& scene_roots) {
  // Opened before the first object is created and held until after the erase, so that no object
  // wakes in a half-built tree.
  GameObject::DeferActivation defer;
  const size_t first = scene_roots.size();
  std::vector<GameObject*> made;
  std::string error = BuildWith(doc, scene, made, ctx);
  if (!error.empty()) {
    // Nothing was awoken (activation is deferred), so the objects go without callbacks.
    scene_roots.erase(scene_roots.begin() + static_cast<std::ptrdiff_t>(first), scene_roots.end());
    return error;
  }
  roots.insert(roots.end(), made.begin(), made.end());
  return {};
}
}  // namespace

// Builds straight into the given scene and, unlike Instantiate, does not call ActivateTree.
// Without a list of externals, an "external" reference is an error here.
std::string SceneData::Build(const json& doc, Scene& scene, std::vector<GameObject*>& roots) {
  ReadContext ctx(nullptr);
  return BuildAllOrNothing(doc, scene, roots, ctx, scene.m_roots);
}

std::string SceneData::Instantiate(std::string_view text, Transform* parent, std::vector<GameObject*>& roots) {
  json doc;
  if (std::string error = Parse(text, doc); !error.empty()) return error;
  // The Scene constructor is private, which rules out make_unique. The staging scene owns its
  // roots and dies on return, so the objects must have moved out by then.
  std::unique_ptr<Scene> staging(new Scene("staging"));
  std::vector<GameObject*> made;
  ReadContext ctx(nullptr);
  if (std::string error = BuildAllOrNothing(doc, *staging, made, ctx, staging->m_roots); !error.empty())
    return error;
  // Activating one object runs callbacks that may destroy another, so the second loop goes through
  // handles and skips what is gone.
  std::vector<Handle<GameObject>> handles;
  {
    // Keeps the objects asleep until all of them are in their final place; ActivateTree wakes them
    // after this scope.
    GameObject::DeferActivation defer;
    Scene* active = SceneManager::GetActiveScene();
    for (GameObject* go : made) {
      if (parent != nullptr && !parent->destroyed()) {
        // False keeps the local placement from the document, now relative to the new parent.
        go->transform()->SetParent(parent, false);
      } else {
        SceneManager::MoveGameObjectToScene(go, active);
      }
      handles.emplace_back(go);
    }
  }
  for (const Handle<GameObject>& h : handles) {
    if (GameObject* go = h.get()) {
      roots.push_back(go);
      go->ActivateTree();
    }
  }
  return {};
}

json SceneData::Write(const std::vector<const GameObject*>& roots) {
  WriteContext ctx(nullptr);
  // A separate loop, since an object of the first root may refer to one of the last, whose id must
  // exist by then.
  for (const GameObject* root : roots) ctx.Number(*root);
  json objects = json::array();
  for (const GameObject* root : roots) objects.push_back(WriteObject(*root, ctx));
  return {{"objects", std::move(objects)}};
}

// Copies by writing the original to JSON and building it again. References within the tree lead to
// the copied objects, those leaving it go through externals to the same targets as before. Returns
// null if building fails or the copy is destroyed while it wakes.
GameObject* SceneData::Clone(const GameObject& original, Transform* parent, bool world_position_stays) {
  std::vector<Handle<Object>> externals;
  WriteContext wctx(&externals);
  wctx.Number(original);
  const json doc = {{"objects", json::array({WriteObject(original, wctx)})}};

  std::unique_ptr<Scene> staging(new Scene("staging"));
  std::vector<GameObject*> made;
  ReadContext rctx(&externals);
  if (std::string error = BuildAllOrNothing(doc, *staging, made, rctx, staging->m_roots); !error.empty()) {
    Log::Error("Instantiate of '" + original.name() + "' failed: " + error, &original);
    return nullptr;
  }
  // The document holds exactly one object, so a successful build has made exactly one root.
  GameObject* copy = made.front();
  Handle<GameObject> handle(copy);
  {
    GameObject::DeferActivation defer;
    copy->set_name(original.name() + "(Clone)");
    Transform* t = copy->transform();
    const Transform* from = original.transform();
    // Built as a root with the original's local placement; make it the world one where the
    // world placement is to be kept.
    const bool keep_world = parent == nullptr || world_position_stays;
    // For an original at local x 2 under a parent at x 5, without rotation or scale, the staged
    // copy stands at 2 and is set to 7. An original without a parent needs nothing, its local
    // placement being the world one.
    if (keep_world && from->parent() != nullptr) {
      t->set_localPosition(from->position());
      t->set_localRotation(from->rotation());
      t->set_localScale(from->lossyScale());
    }
    if (parent != nullptr && !parent->destroyed()) {
      // With true, the world placement just set is turned into a local one; with false, the
      // original's local values apply under the new parent.
      t->SetParent(parent, world_position_stays);
    } else {
      SceneManager::MoveGameObjectToScene(copy, SceneManager::GetActiveScene());
    }
  }
  copy->ActivateTree();
  // Asked from the handle, because callbacks run by ActivateTree may have destroyed the copy.
  return handle.get();
}

}  // namespace engine
