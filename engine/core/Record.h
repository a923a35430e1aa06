// Plain records and named assets in scene data and data assets: a record type describes its
// fields once, like a component type; assets are named by their entry name.
//
//   struct Point : engine::Record {
//     int pointID = 0;
//     static void DescribeFields(engine::RecordFields<Point>& f) { f.Field("pointID", &Point::pointID); }
//   };
//   scene data: "points": [{"pointID": 1203}]        // a std::vector<std::shared_ptr<Point>>
//   scene data: "tile": "grass"                      // a Handle<Tile>, found by SceneAssets
//
// Records travel as shared references: a record held in two lists is one record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "engine/core/Object.h"

namespace engine {

// The base of plain records.
struct Record {};

// The fields of a record or data-asset type, in the order they are applied.
template <class T>
class RecordFields {
 public:
  // The description of T, made on first use from T::DescribeFields.
  static const RecordFields& Get() {
    static const RecordFields fields = [] {
      RecordFields f;
      T::DescribeFields(f);
      return f;
    }();
    return fields;
  }

  template <class V, class C>
  RecordFields& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    m_fields.push_back({std::move(name),
                        [member](const T& t, FieldContext& ctx) { return FieldTraits<V>::ToJson(t.*member, ctx); },
                        [member](T& t, const nlohmann::json& j, FieldContext& ctx) {
                          V v{};
                          std::string error = FieldTraits<V>::FromJson(j, v, ctx);
                          if (error.empty()) t.*member = std::move(v);
                          return error;
                        }});
    return *this;
  }

  nlohmann::json ToJson(const T& t, FieldContext& ctx) const {
    nlohmann::json j = nlohmann::json::object();
    for (const Entry& e : m_fields) j[e.name] = e.read(t, ctx);
    return j;
  }
  // Checks every key first, so a failed read leaves t unchanged only up to the bad field:
  // callers read into a fresh record and keep it on success.
  std::string FromJson(const nlohmann::json& j, T& t, FieldContext& ctx) const {
    if (!j.is_object()) return "object expected";
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const Entry& e : m_fields) known = known || e.name == it.key();
      if (!known) return "no field '" + it.key() + "'";
    }
    for (const Entry& e : m_fields) {
      auto it = j.find(e.name);
      if (it == j.end()) continue;
      if (std::string error = e.write(t, *it, ctx); !error.empty()) return e.name + ": " + error;
    }
    return {};
  }

 private:
  struct Entry {
    std::string name;
    std::function<nlohmann::json(const T&, FieldContext&)> read;
    std::function<std::string(T&, const nlohmann::json&, FieldContext&)> write;
  };
  std::vector<Entry> m_fields;
};

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Record, T>>> {
  static nlohmann::json ToJson(const std::shared_ptr<T>& r, FieldContext& ctx) {
    return r ? RecordFields<T>::Get().ToJson(*r, ctx) : nlohmann::json(nullptr);
  }
  static std::string FromJson(const nlohmann::json& j, std::shared_ptr<T>& r, FieldContext& ctx) {
    if (j.is_null()) {
      r = nullptr;
      return {};
    }
    auto fresh = std::make_shared<T>();
    std::string error = RecordFields<T>::Get().FromJson(j, *fresh, ctx);
    if (error.empty()) r = std::move(fresh);
    return error;
  }
};

// Finds assets named in scene data. The asset layer installs the resolver; without one, or
// for a name it does not know, the field fails with a clear error.
class SceneAssets {
 public:
  using Resolver = std::function<Object*(std::string_view name)>;
  static void SetResolver(Resolver resolver);
  static Object* Find(std::string_view name);

  // While one lives, an unknown name reads as none: the bundle builder checks a data asset
  // before the assets it names are loaded anywhere.
  class LenientScope {
   public:
    LenientScope() { ++s_lenient; }
    ~LenientScope() { --s_lenient; }
    LenientScope(const LenientScope&) = delete;
    LenientScope& operator=(const LenientScope&) = delete;
  };
  static bool lenient() { return s_lenient > 0; }

 private:
  static inline int s_lenient = 0;
};

template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Object, T> && std::is_base_of_v<SceneAsset, T>>> {
  static nlohmann::json ToJson(const Handle<T>& h, FieldContext&) {
    return h ? nlohmann::json(h->name()) : nlohmann::json(nullptr);
  }
  static std::string FromJson(const nlohmann::json& j, Handle<T>& h, FieldContext&) {
    if (j.is_null()) {
      h = nullptr;
      return {};
    }
    if (!j.is_string()) return "asset name (text) or null expected";
    const std::string name = j.get<std::string>();
    T* asset = dynamic_cast<T*>(SceneAssets::Find(name));
    if (asset == nullptr && !SceneAssets::lenient()) return "no asset '" + name + "' of the field's type";
    h = asset;
    return {};
  }
};

// Any engine asset (a texture, a mesh) held by a field that scene data fills by entry name.
//
//   std::vector<engine::AssetByName<engine::Texture2D>> grassArray;   // "grassArray": ["grass0", "grass1"]
template <class T>
struct AssetByName {
  Handle<T> handle;
  AssetByName() = default;
  AssetByName(T* asset) : handle(asset) {}  // NOLINT: implicit, like a pointer
  T* get() const { return handle.get(); }
  T* operator->() const { return handle.get(); }
  explicit operator bool() const { return static_cast<bool>(handle); }
};

template <class T>
struct FieldTraits<AssetByName<T>> {
  static nlohmann::json ToJson(const AssetByName<T>& a, FieldContext& ctx) {
    Handle<T> h = a.handle;
    if (!h) return nullptr;
    (void)ctx;
    return h->name();
  }
  static std::string FromJson(const nlohmann::json& j, AssetByName<T>& a, FieldContext&) {
    if (j.is_null()) {
      a = AssetByName<T>();
      return {};
    }
    if (!j.is_string()) return "asset name (text) or null expected";
    const std::string name = j.get<std::string>();
    T* asset = dynamic_cast<T*>(SceneAssets::Find(name));
    if (asset == nullptr && !SceneAssets::lenient()) return "no asset '" + name + "' of the field's type";
    a = AssetByName<T>(asset);
    return {};
  }
};

// An asset a component holds that scene data names by entry name and copies keep pointing at
// (a renderer's material, a mesh filter's mesh). A written document names it only when the
// name finds it again; otherwise the field reads as none.
//
//   .Property<engine::AssetRef<Material>>("sharedMaterial", get, set)   // "sharedMaterial": "unit_red.mat"
template <class T>
struct AssetRefNames {
  static Object* Find(std::string_view name) { return SceneAssets::Find(name); }
};

template <class T>
struct AssetRef {
  Handle<T> handle;
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static nlohmann::json ToJson(const AssetRef<T>& a, FieldContext& ctx) {
    T* asset = a.handle.get();
    if (asset == nullptr) return nullptr;
    nlohmann::json copy = ctx.WriteReference(asset);
    if (!copy.is_null()) return copy;
    return AssetRefNames<T>::Find(asset->name()) == asset ? nlohmann::json(asset->name()) : nlohmann::json(nullptr);
  }
  static std::string FromJson(const nlohmann::json& j, AssetRef<T>& a, FieldContext& ctx) {
    a.handle = nullptr;
    if (j.is_null()) return {};
    if (j.is_object()) {
      std::string error;
      a.handle = dynamic_cast<T*>(ctx.ReadReference(j, error));
      return error;
    }
    if (!j.is_string()) return "asset name (text) or null expected";
    const std::string name = j.get<std::string>();
    T* asset = dynamic_cast<T*>(AssetRefNames<T>::Find(name));
    if (asset == nullptr && !SceneAssets::lenient()) return "no asset '" + name + "' of the field's type";
    a.handle = asset;
    return {};
  }
};

}  // namespace engine
