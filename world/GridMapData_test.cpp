// The grid maps' cell ids and the reading of their data assets.
#include "world/GridMapData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Record.h"
#include "world/WarFlagMapAsset.h"
#include "world/WorldTypes.h"

namespace {

// Checks the grid maps' data from both ends: the arithmetic that packs a cell into an id and back,
// and the decoding of JSON text into layout assets. The decoding test registers the types first,
// then tries a good layout, three bad ones and finally a name that only the lenient scope lets
// through.
TEST(GridMapCellsTest, IdsAreXPlusAHundredY) {
  struct Case {
    int32_t x, y, id;
  };
  // The cases stay within x 0 to 99, where ids are unique: x 100, y 0 would also give 100, the id
  // of x 0, y 1.
  for (const Case& c : {Case{3, 12, 1203}, Case{99, 0, 99}, Case{0, 1, 100}, Case{0, 0, 0}}) {
    EXPECT_EQ(WarFlagMapAsset::EncodeCellPos2ID(c.x, c.y), c.id);
    // No case holds -1, so a decode that wrote nothing would fail.
    int32_t x = -1, y = -1;
    BeehiveMapAsset::DecodeID2CellPos(c.id, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  EXPECT_EQ(WarFlagMapAsset::m_typeColor.at(WarFlagMapAsset::TileObjectType::TileObjectType_Monster).g, 0.9215686f);
}

TEST(GridMapDataTest, LayoutsReadAsSharedRecordsAndBadOnesFail) {
  RegisterWorldTypes();
  auto decode = [](const std::string& text, std::string& error) {
    return engine::AssetDecoder::Decode(engine::BundleEntryKind::ScriptableObject, engine::AssetType::Any, "flags",
                                        std::vector<uint8_t>(text.begin(), text.end()), nullptr, error);
  };
  std::string error;
  auto obj = decode(R"({"type": "WarFlagDataMgr", "record": {"m_stageData": [
      {"m_stageId": 7, "points": [{"pointID": 1203, "spriteID": 1}]}]}})", error);
  auto* mgr = dynamic_cast<WarFlagDataMgr*>(obj.get());
  ASSERT_NE(mgr, nullptr) << error;
  ASSERT_EQ(mgr->m_stageData.size(), 1u);
  EXPECT_EQ(mgr->m_stageData[0]->points[0]->pointID, 1203);

  // In turn: text where a number belongs, a tile name that matches no asset, and a point with an
  // unknown field. The strict cases must come before the lenient scope below.
  for (const std::string bad : {
           R"({"type": "WarFlagDataMgr", "record": {"m_stageData": [{"m_stageId": "seven"}]}})",
           R"({"type": "WarFlagDataMgr", "record": {"spriteTiles": ["nowhere"]}})",
           R"({"type": "BeehiveDataMgr", "record": {"beehiveData": [{"beehiveID": 1, "points": [{"id": 3}]}]}})"}) {
    error.clear();
    EXPECT_EQ(decode(bad, error), nullptr) << bad;
    EXPECT_NE(error.find("DataMgr"), std::string::npos) << error;
  }
  // The bundle builder's check lets names of assets not loaded yet pass.
  engine::SceneAssets::LenientScope lenient;
  error.clear();
  EXPECT_NE(decode(R"({"type": "WarFlagDataMgr", "record": {"spriteTiles": ["later"]}})", error), nullptr) << error;
}

}  // namespace
