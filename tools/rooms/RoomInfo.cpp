// The room list and its editing-scene component.
#include "tools/rooms/RoomInfo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace Kestle::SimpleRoomEditor {

namespace fs = std::filesystem;

// Keeps the records of rooms and things, copies moved instances back into them, and checks that
// the templates they name exist as files. The list edits touch only records. The reload and update
// methods clear or destroy instances and then look for the template file, but make no new
// instance. Once a thing's gameObject is set, UpdateThingsInScene can read its transform.
// TemplatePath alone turns a name into a path, for the scene methods and for MissingTemplates,
// which needs no scene.
std::shared_ptr<ThingConfig> RoomInfo::AddThing(std::string thingName) {
  auto thing = std::make_shared<ThingConfig>();
  thing->name = std::move(thingName);
  things.push_back(thing);
  return thing;
}

void RoomInfo::DelThing(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= things.size()) {
    engine::Log::Warning("RoomInfo.DelThing(" + std::to_string(i) + "): room " + std::to_string(id) + " has " +
                         std::to_string(things.size()) + " things; nothing removed");
    return;
  }
  // Later things move down by one, so indices held elsewhere shift. Only the list's share of the
  // record is released; an instance in the scene is not destroyed here.
  things.erase(things.begin() + i);
}

// The new room has id 0 and no name, so Sort puts it ahead of rooms with positive ids until it
// gets its own.
void RoomInfoConfig::Add() { roomInfos.push_back(std::make_shared<RoomInfo>()); }

void RoomInfoConfig::Del(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= roomInfos.size()) {
    engine::Log::Warning("RoomInfoConfig.Del(" + std::to_string(i) + "): the list has " +
                         std::to_string(roomInfos.size()) + " rooms; nothing removed");
    return;
  }
  roomInfos.erase(roomInfos.begin() + i);
}

void RoomInfoConfig::Sort() {
  std::stable_sort(roomInfos.begin(), roomInfos.end(),
                   [](const std::shared_ptr<RoomInfo>& a, const std::shared_ptr<RoomInfo>& b) {
                     // A null entry counts as id 0, so it is sorted like any other and never
                     // dereferenced.
                     return (a ? a->id : 0) < (b ? b->id : 0);
                   });
}

std::string RoomInfoSerialize::TemplatePath(const std::string& dataPath, std::string_view folder,
                                            const std::string& name) {
  // The length 3 is given because the set ends in a null character, which a plain literal would
  // drop. Refusing separators, "." and ".." keeps the name from leading out of the folder.
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
  if (!plain) return {};
  // dataPath takes the place of "Assets", whose length is 6. With dataPath "/p/Data", the things
  // folder and "barrel", the result is "/p/Data/DungeonScene/things/barrel.prefab". The slash
  // after "Assets" stays and joins the parts, so a folder without that prefix needs its own
  // leading slash.
  if (folder.starts_with("Assets")) folder.remove_prefix(6);
  return dataPath + std::string(folder) + "/" + name + kTemplateExtension;
}

bool RoomInfoSerialize::TemplateExists(const std::string& dataPath, std::string_view folder, const std::string& name) {
  const std::string path = TemplatePath(dataPath, folder, name);
  if (path.empty()) {
    std::string shown;
    // A null character is spelled out as \0 so that it can be seen in the log.
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    engine::Log::Warning("template name \"" + shown + "\" is not one path component; counted as not found");
    return false;
  }
  // With the error code, a path that cannot be examined gives false instead of an exception.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void RoomInfoSerialize::ClearAllChildren(engine::GameObject* go) {
  if (go == nullptr) return;
  engine::Transform* t = go->transform();
  // Runs from the last child down because destroying one moves the later ones up. Going upward
  // over three children, removing 0 would put the old child 1 at index 0, and it would be missed.
  for (int i = t->childCount() - 1; i >= 0; --i)
    if (engine::Transform* child = t->GetChild(i)) engine::Object::DestroyImmediate(child->gameObject());
}

bool RoomInfoSerialize::ReloadRoom(RoomInfo* roomInfo) {
  // Cleared before the test, so a null or unnamed room leaves an empty anchor.
  ClearAllChildren(roomPoint.get());
  if (roomInfo == nullptr || roomInfo->roomName.empty()) return true;
  // Making the instance is the editing interface's; here the template is only looked for.
  return TemplateExists(engine::Application::dataPath(), roomPrefabDir, roomInfo->roomName);
}

bool RoomInfoSerialize::ReloadThing(ThingConfig* thingConfig) {
  if (thingConfig == nullptr) return true;
  // Unlike an unnamed room, a thing with an empty name counts as not found, since TemplatePath
  // refuses it.
  return TemplateExists(engine::Application::dataPath(), thingPrefabDir, thingConfig->name);
}

void RoomInfoSerialize::ReloadThings(RoomInfo* roomInfo) {
  ClearAllChildren(thingPoint.get());
  if (roomInfo == nullptr) return;
  // The results are dropped, so a thing whose file is missing does not stop the others;
  // MissingTemplates is the way to list them.
  for (const std::shared_ptr<ThingConfig>& thing : roomInfo->things) ReloadThing(thing.get());
}

void RoomInfoSerialize::LoadAssets(RoomInfo* roomInfo) {
  ReloadRoom(roomInfo);
  ReloadThings(roomInfo);
}

void RoomInfoSerialize::UpdateRoom(RoomInfo* roomInfo, const std::string& roomName) {
  if (roomInfo != nullptr) roomInfo->roomName = roomName;
  ReloadRoom(roomInfo);
}

void RoomInfoSerialize::UpdateThing(ThingConfig* thingConfig, const std::string& thingName) {
  if (thingConfig == nullptr) return;
  if (thingConfig->gameObject) engine::Object::DestroyImmediate(thingConfig->gameObject.get());
  thingConfig->name = thingName;
  ReloadThing(thingConfig);
}

void RoomInfoSerialize::AddThing(ThingConfig* thingConfig) {
  // The thing's own name is passed by reference and then assigned to itself, which std::string
  // allows.
  if (thingConfig != nullptr) UpdateThing(thingConfig, thingConfig->name);
}

void RoomInfoSerialize::DelThing(ThingConfig* thingConfig) {
  if (thingConfig == nullptr) return;
  if (thingConfig->gameObject) engine::Object::DestroyImmediate(thingConfig->gameObject.get());
  // With the handle empty, UpdateThingsInScene passes over this thing. The record stays in its
  // room until RoomInfo::DelThing removes it.
  thingConfig->gameObject = nullptr;
}

int32_t SnapYaw(float yaw) {
  // Reading a yaw back from a rotation may give 89.9995 for 90; the allowance makes that 90, where
  // a bare floor would lose a degree on repeated updates. 89.5 still gives 89, and 359.9995 gives
  // 360, returned as 0. Other values outside 0..359 are not wrapped: 450 stays 450.
  const int32_t angle = static_cast<int32_t>(std::floor(yaw + 0.001f));
  return angle == 360 ? 0 : angle;
}

void RoomInfoSerialize::UpdateThingsInScene(RoomInfo* roomInfo) {
  if (roomInfo == nullptr) return;
  for (const std::shared_ptr<ThingConfig>& thing : roomInfo->things) {
    // Without an instance there is nothing to read, so the record keeps its stored values.
    if (!thing || !thing->gameObject) continue;
    engine::Transform* t = thing->gameObject->transform();
    thing->pos = t->position();
    thing->angle = SnapYaw(t->localEulerAngles().y);
    // The snapped yaw goes back to the instance so that scene and record agree; any tilt about x
    // or z is lost.
    t->set_localRotation(engine::Quaternion::Euler({0, static_cast<float>(thing->angle), 0}));
    const engine::Vector3 s = t->localScale();
    // The smallest axis wins: a scale of (1, 2, 1.5) becomes 1 on all three.
    thing->scale = std::min({s.x, s.y, s.z});
    t->set_localScale({thing->scale, thing->scale, thing->scale});
  }
}

void RoomInfoSerialize::RegisterComponentType() {
  engine::ComponentType::Register<RoomInfoSerialize>("RoomInfoSerialize")
      .Field("roomPoint", &RoomInfoSerialize::roomPoint)
      .Field("thingPoint", &RoomInfoSerialize::thingPoint);
}

void RegisterRoomTypes() {
  engine::ScriptableObject::RegisterClass<RoomInfoConfig>("RoomInfoConfig");
  RoomInfoSerialize::RegisterComponentType();
}

std::vector<std::string> MissingTemplates(const RoomInfoConfig& config, const std::string& dataPath) {
  std::vector<std::string> missing;
  // An empty path here means the name itself was refused, which gets its own wording instead of a
  // path.
  auto line = [&](const std::string& what, std::string_view folder, const std::string& name) {
    const std::string path = RoomInfoSerialize::TemplatePath(dataPath, folder, name);
    missing.push_back(what + " \"" + name + "\": " +
                      (path.empty() ? std::string("not a template name") : "no template " + path));
  };
  for (const std::shared_ptr<RoomInfo>& room : config.roomInfos) {
    if (!room) continue;
    const std::string which = "room " + std::to_string(room->id);
    // A room may have no name yet and is then passed over, but its things are still checked.
    if (!room->roomName.empty() &&
        !RoomInfoSerialize::TemplateExists(dataPath, RoomInfoSerialize::roomPrefabDir, room->roomName))
      line(which, RoomInfoSerialize::roomPrefabDir, room->roomName);
    for (size_t i = 0; i < room->things.size(); ++i) {
      const ThingConfig* thing = room->things[i].get();
      // i counts null entries too, so the number in the line is the index that DelThing takes.
      if (thing != nullptr && !RoomInfoSerialize::TemplateExists(dataPath, RoomInfoSerialize::thingPrefabDir, thing->name))
        line(which + " thing " + std::to_string(i), RoomInfoSerialize::thingPrefabDir, thing->name);
    }
  }
  return missing;
}

}  // namespace Kestle::SimpleRoomEditor
