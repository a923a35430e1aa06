// The sample's world screen on its own: the sample install with its bundles built by the bundle
// builder, a booter that opens the world scene and its screen, `ferrule run` with a fixed step,
// screenshots and a tap. Checks what the screen's scripts made, their log lines, and pixels:
// tiles, the fainter fogged flag row, water, an army moving, the followed scout held at the
// framing point while the camera rig carries the view along, the mist at the world's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/BundleCommand.h"
#include "app/RunTestSupport.h"
#include "app/RunCommand.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemaps/Tilemap.h"
#include "services/GameSound.h"
#include "world/MarchArmy.h"
#include "world/MarchPath.h"

namespace ferrule {
namespace {

using runtest::Shot;
using runtest::HasLine;
using runtest::Rgb;

namespace fs = std::filesystem;

// Opens the world scene straight from the boot scene, as the home screen would, with a
// stand-in for the screen switcher the battle button calls.
constexpr const char* kBooter = R"(GameApp = {}
package.loaded["Lua.Game.Screens"] = {Go = function(name) Logger.LogInfo("Screens.Go " .. name) end}
function GameApp.Start()
  LuaHelper.LoadScene("SceneWorld", function() require("Lua.Game.WorldScreen").Open() end)
end
function GameApp.Update() end
function GameApp.OnApplicationPause(paused) end
function GameApp.OnApplicationQuit() end
)";

// The sample's Data with the sample's bundles, built now, and the booter above.
std::string MakeWorldInstall(engine::asset_testing::TempFolder& dir) {
  const fs::path root = dir.Path("install");
  fs::create_directories(root);
  fs::copy(FERRULE_SAMPLE_DIR "/Data", root / "Data", fs::copy_options::recursive);
  const fs::path streaming = root / "StreamingAssets";
  PrepareBundleBuild();
  EXPECT_EQ(engine::BundleBuilder::Build(FERRULE_SAMPLE_DIR "/AssetSources", streaming.string()), "");
  for (const char* list : {"assetlist.txt", "atlaslist.txt"})
    fs::copy_file(streaming / list, root / "Data/Resources" / list, fs::copy_options::overwrite_existing);
  std::ofstream(root / "Data/Resources/LuaFiles/Lua/Booter.lua") << kBooter;
  return root.string();
}

engine::GameObject* Find(const char* path) { return engine::GameObject::Find(path); }

constexpr int kHornChannel = 1, kDrumChannel = 2;

// The clip a sound effect channel was last given.
std::string ClipOn(int channel) {
  const engine::AudioSource* source = GameSound::_GetAudioSource(channel);
  return source != nullptr && source->clip() != nullptr ? source->clip()->name() : std::string();
}

// What the world holds at a screenshot's frame.
struct Seen {
  engine::Vector3 scout, foe, drop;
  engine::Vector3 scout_on_screen;
};

TEST(SampleWorldTest, TheWorldScreenPlantsMarchesFollowsAndLeavesForBattle) {
  // A fresh application: a run before this one in the process may have asked to quit.
  engine::Application::ResetForTests();
  engine::asset_testing::TempFolder dir;
  RunOptions options;
  options.install_dir = MakeWorldInstall(dir);
  options.persistent_dir = dir.Path("persistent");
  // The sample patch's sounds where the launcher unpacks them.
  fs::create_directories(dir.Path("persistent/patches"));
  fs::copy(FERRULE_SAMPLE_DIR "/Patch/sounds", dir.Path("persistent/patches/sounds"));
  options.scene = "SceneLogin";
  options.fixed_dt = 1.0f / 30;
  std::ofstream(dir.Path("input.json")) << R"([{"frame": 210, "tap": "Canvas/World/BtnBattle"}])";
  options.input_file = dir.Path("input.json");
  const long kMist = 40, kFirst = 110, kSecond = 140, kLast = 220;
  options.frames = kLast;
  options.screenshots = {{kMist, dir.Path("mist.png")}, {kFirst, dir.Path("first.png")}, {kSecond, dir.Path("second.png")}};

  // The scripts' work, read at the first screenshot (assets are unloaded by the quit).
  size_t ground_cells = 0, flag_cells = 0;
  std::string road_tile, scout_sprite;
  float fogged_alpha = 0, clear_alpha = 0, mist_push = 0, lifted_alpha = 0, still_fogged_alpha = 0;
  int scout_steps = 0, route_units = 0;
  std::string drum, horn;
  auto read_made = [&] {
    drum = ClipOn(kDrumChannel);
    if (engine::GameObject* ground = Find("WorldRoot/WorldMap/Ground")) {
      const auto* map = ground->GetComponent<engine::Tilemap>();
      ground_cells = map->cellCount();
      if (const engine::Tile* tile = map->GetTile({13, 15, 0})) road_tile = tile->name();
    }
    if (engine::GameObject* flags = Find("WorldRoot/WorldMap/Flags")) {
      const auto* map = flags->GetComponent<engine::Tilemap>();
      flag_cells = map->cellCount();
      fogged_alpha = map->GetColor({5, 17, 0}).a;
      clear_alpha = map->GetColor({5, 18, 0}).a;
    }
    if (engine::GameObject* scout = Find("WorldRoot/WorldMap/Armies/Scout")) {
      if (const engine::Sprite* s = scout->GetComponent<engine::SpriteRenderer>()->sprite()) scout_sprite = s->name();
      scout_steps = scout->GetComponent<MarchArmy>()->maxUpdateNum();
    }
    if (engine::GameObject* route = Find("WorldRoot/WorldMap/Routes/ScoutRoute"))
      route_units = route->GetComponent<MarchPath>()->curUnitNumber();
    if (engine::GameObject* mist = Find("WorldRoot/WorldMap/Mist"))
      mist_push = mist->GetComponent<engine::SpriteRenderer>()->sharedMaterial()->GetVector("_DistanceParams").x;
  };
  // The world at the two screenshot frames, after the rig placed the camera.
  std::map<long, Seen> seen;
  const int render_hook = engine::Player::AddHook(engine::FrameHook::Render, [&] {
    const long frame = engine::Time::frameCount();
    if (frame == kLast) {
      horn = ClipOn(kHornChannel);
      const auto* flags = Find("WorldRoot/WorldMap/Flags")->GetComponent<engine::Tilemap>();
      lifted_alpha = flags->GetColor({16, 17, 0}).a;
      still_fogged_alpha = flags->GetColor({5, 17, 0}).a;
    }
    if (frame != kMist && frame != kFirst && frame != kSecond) return;
    if (frame == kFirst) read_made();
    engine::GameObject* scout = Find("WorldRoot/WorldMap/Armies/Scout");
    engine::Camera* camera = engine::Camera::main();
    if (scout == nullptr || camera == nullptr) return;
    seen[frame] = {scout->transform()->position(), Find("WorldRoot/WorldMap/Armies/Foe")->transform()->position(),
                   Find("WorldRoot/WorldMap/Rain/Drop0")->transform()->position(),
                   camera->WorldToScreenPoint(scout->transform()->position())};
  });
  engine::ScopedLogCapture capture;
  const int code = ferrule::Run(options);
  engine::Player::RemoveHook(render_hook);
  ASSERT_EQ(code, 0);

  for (const char* line : {"Stage: world tiles planted (9 chunks, 729 cells)", "Stage: world flags raised (27 under fog)",
                           "Stage: world rain falling (6 chunks)", "Stage: world armies marching (2)",
                           "Stage: world camera following Scout", "Stage: world opened", "Stage: world scout arrived",
                           "Stage: world fog lifted (7 cells)",
                           "WorldScreen: to battle", "Screens.Go Battle"})
    EXPECT_TRUE(HasLine(capture, line)) << line;
  for (const engine::LogEntry& e : capture.entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;

  // What the scripts made: every chunk planted, both flag rows with the first fogged, the
  // atlas sprite on the scout, a march of 12 steps.
  EXPECT_EQ(ground_cells, 729u);
  EXPECT_EQ(road_tile, "world_road");
  EXPECT_EQ(flag_cells, 54u);
  EXPECT_FLOAT_EQ(fogged_alpha, 0.5f);
  EXPECT_FLOAT_EQ(clear_alpha, 1.0f);
  // Where the scout arrived (x 16) the fog has lifted, three cells either side.
  EXPECT_FLOAT_EQ(lifted_alpha, 1.0f);
  EXPECT_FLOAT_EQ(still_fogged_alpha, 0.5f);
  EXPECT_EQ(scout_sprite, "world_scout");
  EXPECT_EQ(scout_steps, 12);
  EXPECT_EQ(route_units, 24);  // grown to the whole march: 12 world units of half a unit each
  EXPECT_FLOAT_EQ(mist_push, -10.5f);  // the fog area's start distance
  // The drums as the armies set off, the horn on the way to battle.
  EXPECT_EQ(drum, "world_drum.wav");
  EXPECT_EQ(horn, "world_horn.wav");

  ASSERT_EQ(seen.size(), 3u);
  const Seen& a = seen[kFirst];
  const Seen& b = seen[kSecond];
  // The scout marched on and the rig kept it at the framing point: mid width, 0.4 of the height.
  EXPECT_GE(b.scout.x - a.scout.x, 1.0f);
  for (const Seen* s : {&a, &b}) {
    EXPECT_NEAR(s->scout_on_screen.x, 640, 0.5f);
    EXPECT_NEAR(s->scout_on_screen.y, 288, 0.5f);
  }
  // The rain falls 6 units a second and jumps up by twice its 12-unit area when it passes the bottom.
  EXPECT_NEAR(std::fmod(a.drop.y - b.drop.y + 48, 24.0f), 6, 0.01f);

  const Shot mist(dir.Path("mist.png")), first(dir.Path("first.png")), second(dir.Path("second.png"));
  for (const Shot* shot : {&mist, &first, &second}) ASSERT_EQ(shot->w, 1280);
  const Rgb scout{220, 40, 200}, road{219, 194, 122}, grass{92, 168, 76}, army{220, 40, 40}, ours{51, 102, 255};
  for (const Shot* shot : {&first, &second}) {
    // The scout's body at the framing point.
    EXPECT_TRUE(Shot::Near(shot->At(640, 288), scout, 30)) << shot->At(640, 288)[0];
    // The water band (world y 11): blue above all.
    const Rgb water = shot->Median(320, 108);
    EXPECT_GT(water[2], water[0] + 60);
    EXPECT_GT(water[2], water[1] + 30);
    // Flags at world x 0..13 are ours; the fogged row (y 17) shows the ground through.
    const Rgb clear = shot->Median(200, 648), fogged = shot->Median(200, 576);
    EXPECT_TRUE(Shot::Near(clear, ours, 35)) << clear[0] << "," << clear[1] << "," << clear[2];
    EXPECT_FALSE(Shot::Near(fogged, ours, 50)) << fogged[0] << "," << fogged[1] << "," << fogged[2];
    EXPECT_GT(fogged[1], clear[1] + 30);  // half the grass's green
  }
  // The scout's route strip behind it on the road.
  const Rgb route = first.Median(400, 288);
  EXPECT_TRUE(Shot::Near(route, {246, 226, 135}, 15)) << route[0] << "," << route[1] << "," << route[2];
  // The ground moved under the held scout: row y 15's vertical road shifted left by the
  // scout's march, a cell being 72 pixels.
  const int road_a = first.RunCentre(400, road, 30), road_b = second.RunCentre(400, road, 30);
  ASSERT_GE(road_a, 0);
  ASSERT_GE(road_b, 0);
  EXPECT_NEAR(road_a - road_b, (b.scout.x - a.scout.x) * 72, 3);
  EXPECT_GE(first.RunCentre(400, grass, 30), 0);
  // The foe marches the other way along its lane (y 16.5): on screen it closes in twice as fast.
  const int foe_a = first.RunCentre(504, army, 40), foe_b = second.RunCentre(504, army, 40);
  ASSERT_GE(foe_a, 0);
  ASSERT_GE(foe_b, 0);
  EXPECT_NEAR(foe_a - foe_b, ((b.scout.x - a.scout.x) + (a.foe.x - b.foe.x)) * 72, 3);

  // The mist over the world's left edge (x -7 .. 3) whitens the grass of row 15 and thickens
  // away from the camera: grass cells at x 0, 2 and 5 (clear of the mist).
  const float mist_scout = seen[kMist].scout.x;
  auto grass_at = [&](float x) { return mist.Median(static_cast<int>(640 + (x - mist_scout) * 72), 432); };
  const Rgb far = grass_at(0.5f), near = grass_at(2.5f), bare = grass_at(5.5f);
  EXPECT_TRUE(Shot::Near(bare, grass, 12)) << bare[0] << "," << bare[1] << "," << bare[2];
  EXPECT_GT(near[0], bare[0] + 30);
  EXPECT_GT(near[2], bare[2] + 30);
  EXPECT_GT(far[0], near[0] + 10);
}

}  // namespace
}  // namespace ferrule
