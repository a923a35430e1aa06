// The room list of the room layout tool: rooms naming their template and the things placed in
// them, kept in a data asset; and the editing-scene component that reloads a room under two
// anchors and writes the things' moved transforms back, snapped to whole-degree yaw and a
// uniform scale.
//
//   ".asset": {"type": "RoomInfoConfig", "record": {"roomInfos": [{"id": 3, "roomName": "hall",
//       "things": [{"name": "barrel", "pos": [1, 0, 2], "angle": 90, "scale": 1}]}]}}
//   auto thing = room->AddThing("barrel");           // at the origin, angle 0, scale 1
//   serialize->UpdateThingsInScene(*room);           // instances' transforms into the records
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Record.h"
#include "engine/math/Vector3.h"

namespace Kestle::SimpleRoomEditor {

struct ThingConfig : engine::Record {
  std::string name;
  engine::Vector3 pos{0, 0, 0};
  int32_t angle = 0;
  float scale = 1;
  int32_t nameIndex = 0;
  // The instance in the editing scene; a scene object, so the data asset does not store it.
  engine::Handle<engine::GameObject> gameObject;

  static void DescribeFields(engine::RecordFields<ThingConfig>& f) {
    f.Field("name", &ThingConfig::name)
        .Field("pos", &ThingConfig::pos)
        .Field("angle", &ThingConfig::angle)
        .Field("scale", &ThingConfig::scale)
        .Field("nameIndex", &ThingConfig::nameIndex);
  }
};

struct RoomInfo : engine::Record {
  int32_t id = 0;
  std::string roomName;
  std::vector<std::shared_ptr<ThingConfig>> things;

  std::shared_ptr<ThingConfig> AddThing(std::string thingName);
  // Outside the list: a warning, nothing removed.
  void DelThing(int32_t i);

  static void DescribeFields(engine::RecordFields<RoomInfo>& f) {
    f.Field("id", &RoomInfo::id).Field("roomName", &RoomInfo::roomName).Field("things", &RoomInfo::things);
  }
};

class RoomInfoConfig : public engine::ScriptableObject, public engine::SceneAsset {
 public:
  RoomInfoConfig() : ScriptableObject("RoomInfoConfig") {}

  std::vector<std::shared_ptr<RoomInfo>> roomInfos;

  void Add();
  // Outside the list: a warning, nothing removed.
  void Del(int32_t i);
  // By id, ascending; rooms of one id keep their order.
  void Sort();

  static void DescribeFields(engine::RecordFields<RoomInfoConfig>& f) {
    f.Field("roomInfos", &RoomInfoConfig::roomInfos);
  }
};

class RoomInfoSerialize : public engine::Behaviour {
 public:
  static constexpr const char* roomPrefabDir = "Assets/DungeonScene/_scene_combine_01/Rooms";
  static constexpr const char* thingPrefabDir = "Assets/DungeonScene/things";
  static constexpr const char* kTemplateExtension = ".prefab";

  engine::Handle<engine::GameObject> roomPoint;
  engine::Handle<engine::GameObject> thingPoint;

  // The template file of name in folder under dataPath ("Assets" dropped when the folder
  // starts with it), or empty when the name is not one plain path component.
  static std::string TemplatePath(const std::string& dataPath, std::string_view folder, const std::string& name);
  // Whether that file exists; a name that is not one path component counts as missing, with
  // a warning.
  static bool TemplateExists(const std::string& dataPath, std::string_view folder, const std::string& name);

  void ClearAllChildren(engine::GameObject* go);
  // These return whether the template file was found (a room without a name: true).
  bool ReloadRoom(RoomInfo* roomInfo);
  bool ReloadThing(ThingConfig* thingConfig);
  void LoadAssets(RoomInfo* roomInfo);
  void UpdateRoom(RoomInfo* roomInfo, const std::string& roomName);
  void UpdateThing(ThingConfig* thingConfig, const std::string& thingName);
  void DelThing(ThingConfig* thingConfig);
  void AddThing(ThingConfig* thingConfig);
  void UpdateThingsInScene(RoomInfo* roomInfo);

  static void RegisterComponentType();

 private:
  void ReloadThings(RoomInfo* roomInfo);
};

// The yaw written back: whole degrees, floored after a small allowance for float error, 360
// read as 0.
int32_t SnapYaw(float yaw);

// Registers the data-asset type and the component type.
void RegisterRoomTypes();

// Every room or thing of config whose template is missing under dataPath, as lines
// "room 3 \"hall\": no template <path>"; empty when all are there.
std::vector<std::string> MissingTemplates(const RoomInfoConfig& config, const std::string& dataPath);

}  // namespace Kestle::SimpleRoomEditor
