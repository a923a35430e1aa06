// The room list and the room editing component: list operations, template paths and hostile
// names, the write-back of moved things on a scene fixture, and the missing-template check.
#include "tools/rooms/RoomInfo.h"
#include "tools/rooms/RoomsCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneData.h"

namespace Kestle::SimpleRoomEditor {
namespace {

using engine::GameObject;
using engine::LogLevel;

// The macro must expand to a string literal, since the path is joined to it by literal
// concatenation.
const std::string kData = FERRULE_TESTDATA "/Data";

// A file that cannot be opened reads as "", so a missing fixture shows up as a failure of the
// decoding or scene loading that follows. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The EXPECT does not stop the test, and the cast yields null when the decoded object is of
// another type, so callers assert that the result is not null before using it.
std::unique_ptr<RoomInfoConfig> LoadConfig() {
  const std::string text = ReadFile(FERRULE_TESTDATA "/rooms.asset");
  std::string error;
  auto obj = engine::AssetDecoder::Decode(engine::BundleEntryKind::ScriptableObject, engine::AssetType::Any, "rooms",
                                          std::vector<uint8_t>(text.begin(), text.end()), nullptr, error);
  EXPECT_EQ(error, "");
  return std::unique_ptr<RoomInfoConfig>(dynamic_cast<RoomInfoConfig*>(obj.release()));
}

class RoomEditorTest : public ::testing::Test {
 protected:
  // Runs before each test, so a body can decode the room list and resolve paths without setup of
  // its own; all three configured folders are the fixture folder.
  void SetUp() override {
    RegisterRoomTypes();
    engine::Application::Configure({kData, kData, kData});
  }
  engine::Player player;
};

TEST_F(RoomEditorTest, ListOperationsSortStablyAndIgnorePositionsOutsideTheList) {
  RoomInfoConfig config;
  for (int32_t id : {3, 1, 2, 1}) {
    config.Add();
    config.roomInfos.back()->id = id;
    // The name is taken after Add, so it records the insertion order: ids 3, 1, 2, 1 become r1,
    // r2, r3, r4. After sorting, r2 must still come before r4, both with id 1, which is what shows
    // the sort to be stable.
    config.roomInfos.back()->roomName = "r" + std::to_string(config.roomInfos.size());
  }
  EXPECT_EQ(config.roomInfos[0]->things.size(), 0u);
  config.Sort();
  std::vector<std::string> order;
  for (const auto& room : config.roomInfos) order.push_back(std::to_string(room->id) + room->roomName);
  EXPECT_EQ(order, (std::vector<std::string>{"1r2", "1r4", "2r3", "3r1"}));

  // A plain reference that does not keep the room alive, so it must not be used after
  // config.Del(0) below.
  RoomInfo& room = *config.roomInfos[0];
  std::shared_ptr<ThingConfig> thing = room.AddThing("barrel");
  room.AddThing("crate");
  EXPECT_EQ(thing->name, "barrel");
  EXPECT_EQ(thing->scale, 1.0f);
  EXPECT_EQ(thing->angle, 0);
  EXPECT_EQ(room.things[0], thing);

  // There are two things and four rooms, so 2 and 4 are the first positions past the end and -1
  // lies before the start. Each call must warn once and leave its list alone.
  engine::ScopedLogCapture capture;
  room.DelThing(2);
  room.DelThing(-1);
  config.Del(4);
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 3u);
  EXPECT_EQ(room.things.size(), 2u);
  EXPECT_EQ(config.roomInfos.size(), 4u);
  room.DelThing(0);
  EXPECT_EQ(room.things[0]->name, "crate");
  config.Del(0);
  EXPECT_EQ(config.roomInfos[0]->roomName, "r4");
}

TEST_F(RoomEditorTest, TemplatePathsDropALeadingAssetsAndRefuseNamesThatLeaveTheFolder) {
  EXPECT_EQ(RoomInfoSerialize::TemplatePath("/d", RoomInfoSerialize::thingPrefabDir, "barrel"),
            "/d/DungeonScene/things/barrel.prefab");
  // "Assets" inside "MyAssets" is not at the start, so it stays. The folder is appended without a
  // separator, which is why "/d" and "MyAssets" run together.
  EXPECT_EQ(RoomInfoSerialize::TemplatePath("/d", "MyAssets/x", "a"), "/dMyAssets/x/a.prefab");
  EXPECT_TRUE(RoomInfoSerialize::TemplateExists(kData, RoomInfoSerialize::roomPrefabDir, "hall"));
  EXPECT_FALSE(RoomInfoSerialize::TemplateExists(kData, RoomInfoSerialize::roomPrefabDir, "cellar"));
  // The last name needs its explicit length of 8 (six letters, a zero byte, "x"); built from the
  // literal alone it would end at the zero byte and become the valid "barrel".
  for (const std::string bad : {std::string(""), std::string(".."), std::string("."), std::string("../things/barrel"),
                                std::string("a/b"), std::string("a\\b"), std::string("barrel\0x", 8)}) {
    // A new capture for each name, so the warning for one name cannot satisfy the check for the
    // next.
    engine::ScopedLogCapture capture;
    EXPECT_EQ(RoomInfoSerialize::TemplatePath(kData, RoomInfoSerialize::thingPrefabDir, bad), "") << bad;
    EXPECT_FALSE(RoomInfoSerialize::TemplateExists(kData, RoomInfoSerialize::thingPrefabDir, bad)) << bad;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not one path component")) << bad;
  }
}

TEST_F(RoomEditorTest, MovedThingsAreWrittenBackSnappedOnTheSceneFixture) {
  std::vector<GameObject*> roots;
  ASSERT_EQ(engine::SceneData::Instantiate(ReadFile(FERRULE_TESTDATA "/RoomEditor.json"), nullptr, roots), "");
  auto* editor = GameObject::Find("RoomEditor")->GetComponent<RoomInfoSerialize>();
  ASSERT_NE(editor, nullptr);
  std::unique_ptr<RoomInfoConfig> config = LoadConfig();
  ASSERT_NE(config, nullptr);
  RoomInfo* hall = config->roomInfos[0].get();
  // The instances are linked by hand; the third thing stays unlinked to cover an entry with
  // nothing in the scene to read from.
  hall->things[0]->gameObject = GameObject::Find("Things/barrel0");
  hall->things[1]->gameObject = GameObject::Find("Things/crate1");
  // things[2] has no instance.

  editor->UpdateThingsInScene(hall);
  const ThingConfig& barrel = *hall->things[0];
  EXPECT_NEAR(barrel.pos.x, 11, 1e-4);
  EXPECT_NEAR(barrel.pos.z, 3, 1e-4);
  EXPECT_EQ(barrel.angle, 89);
  EXPECT_EQ(barrel.scale, 0.5f);
  // The instance must agree with the stored values too: no tilt about x, the whole-number angle
  // about y, and the stored scale on y and z.
  engine::Transform* t = barrel.gameObject->transform();
  EXPECT_NEAR(t->localEulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(t->localEulerAngles().y, 89, 1e-3);
  EXPECT_EQ(t->localScale().y, 0.5f);
  EXPECT_EQ(t->localScale().z, 0.5f);
  EXPECT_EQ(hall->things[1]->angle, 0);  // 360 reads as 0
  // With no instance to read, this thing is expected to hold values that can only have come from
  // the config.
  EXPECT_EQ(hall->things[2]->angle, 45);
  EXPECT_EQ(hall->things[2]->scale, 1.5f);
  EXPECT_EQ(hall->things[2]->pos.x, -1);

  // A room without a name only clears the room anchor; the things stay.
  RoomInfo* unnamed = config->roomInfos[2].get();
  editor->ReloadRoom(unnamed);
  EXPECT_EQ(GameObject::Find("Room")->transform()->childCount(), 0);
  EXPECT_EQ(GameObject::Find("Things")->transform()->childCount(), 2);
  // Renaming a thing replaces its instance; deleting forgets it.
  editor->UpdateThing(hall->things[1].get(), "barrel");
  EXPECT_EQ(hall->things[1]->name, "barrel");
  // The handle reads empty here, and the anchor goes from two children to one.
  EXPECT_FALSE(hall->things[1]->gameObject);
  EXPECT_EQ(GameObject::Find("Things")->transform()->childCount(), 1);
  // Unlike RoomInfo::DelThing, which takes the entry out of the list, this call drops only the
  // instance. The entry stays, so the barrel reference is still valid and its angle is still 89.
  editor->DelThing(hall->things[0].get());
  EXPECT_FALSE(hall->things[0]->gameObject);
  EXPECT_EQ(barrel.angle, 89);
  // Loading all clears the thing anchor.
  GameObject::Create("stray", GameObject::Find("Things")->transform());
  // The stray object belongs to no thing, so an empty anchor proves that clearing goes by the
  // children found there and not by the list's handles.
  editor->LoadAssets(hall);
  EXPECT_EQ(GameObject::Find("Things")->transform()->childCount(), 0);
  EXPECT_TRUE(editor->ReloadRoom(hall));
  EXPECT_FALSE(editor->ReloadRoom(config->roomInfos[1].get()));  // "cellar" has no template
}

TEST_F(RoomEditorTest, TheCheckNamesEveryMissingTemplate) {
  std::unique_ptr<RoomInfoConfig> config = LoadConfig();
  ASSERT_NE(config, nullptr);
  engine::ScopedLogCapture capture;
  // The lines follow the order of the list, which is not sorted by id: 3, 1, 2. The room with id 2
  // has no name and gets no line for itself, only one for its thing.
  EXPECT_EQ(MissingTemplates(*config, kData),
            (std::vector<std::string>{
                "room 3 thing 1 \"crate\": no template " + kData + "/DungeonScene/things/crate.prefab",
                "room 1 \"cellar\": no template " + kData + "/DungeonScene/_scene_combine_01/Rooms/cellar.prefab",
                "room 2 thing 0 \"../barrel\": not a template name"}));
}

TEST_F(RoomEditorTest, TheCheckCommandPrintsWhatIsMissingAndFailsOnFilesThatDoNotLoad) {
  std::ostringstream out, err;
  // Both streams are emptied first, so each expectation sees the output of the latest run alone.
  auto check = [&](const std::string& data, const std::string& config) {
    out.str("");
    err.str("");
    return RunRoomsCommand({"check", data, config}, out, err);
  };
  EXPECT_EQ(check(kData, FERRULE_TESTDATA "/rooms.asset"), 1);
  // rfind with position 0 tries only the start of the text, so this is a prefix test.
  EXPECT_EQ(out.str().rfind("room 3 thing 1 \"crate\": no template ", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("cellar"), std::string::npos);

  // This is the editor's own data, not a fixture: adding or removing a room or thing there changes
  // the counts expected below.
  const std::string editor = FERRULE_TESTDATA "/../../editor/Data";
  EXPECT_EQ(check(editor, editor + "/Rooms/RoomList.asset"), 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), "2 rooms, 4 things: every template found\n");

  EXPECT_EQ(check(kData, FERRULE_TESTDATA "/RoomEditor.json"), 1);
  EXPECT_NE(err.str().find("is not a RoomInfoConfig"), std::string::npos) << err.str();
  EXPECT_EQ(check(kData, FERRULE_TESTDATA "/none.asset"), 1);
  EXPECT_NE(err.str().find("cannot read"), std::string::npos);
  // The config here is readable, so the error can only be about the data folder.
  EXPECT_EQ(check(FERRULE_TESTDATA "/nowhere", FERRULE_TESTDATA "/rooms.asset"), 1);
  EXPECT_NE(err.str().find("data folder not found"), std::string::npos);
  // Called directly because the lambda passes three arguments each time; a wrong count must give
  // 2, not 1.
  EXPECT_EQ(RunRoomsCommand({"check", kData}, out, err), 2);
}

}  // namespace
}  // namespace Kestle::SimpleRoomEditor
