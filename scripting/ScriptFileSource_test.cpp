// Tests of the script file lookup: patched over packaged, the ".lua" ending, the not-found
// text, names that leave the script folders.
#include "scripting/ScriptFileSource.h"

#include <gtest/gtest.h>

#include "scripting/LuaFileLoader.h"
#include "scripting/ScriptStateFixture.h"

namespace {

// Writes packaged and patched scripts into the temporary folders and checks which copy a lookup
// returns. The lookups go directly to a ScriptFileSource, through LuaFileLoader, and through the
// script state's DoFile and require. Tests that run scripts call Init first, because the fixture
// starts without a state.
class ScriptFileSourceTest : public ScriptStateFixture {
 protected:
  // The closing slash matters: the source adds its own, so the expected not-found text contains
  // "LuaFiles//Lua/Booter.lua".
  std::string PatchDir() const { return (m_root / "persistent" / "patches" / "LuaFiles").string() + "/"; }
  ScriptFileSource source;
};

TEST_F(ScriptFileSourceTest, PatchedCopyWinsAndTheEndingIsOptional) {
  WritePackaged("Lua/Both.lua", "packaged");
  WritePatched("Lua/Both.lua", "patched");
  WritePackaged("Lua/Packaged.lua", "only packaged");
  for (const char* name : {"Lua/Both", "Lua/Both.lua"}) {
    EXPECT_EQ(source.ReadFile(name), std::optional<std::string>("patched")) << name;
    // ReadPackagedFile never looks in the patch folder, so it returns the packaged text although a
    // patched copy exists.
    EXPECT_EQ(source.ReadPackagedFile(name), std::optional<std::string>("packaged")) << name;
  }
  EXPECT_EQ(source.ReadFile("Lua/Packaged"), std::optional<std::string>("only packaged"));
  EXPECT_EQ(source.ReadFile("Lua/Nowhere"), std::nullopt);
  EXPECT_EQ(LuaFileLoader::ReadFile("Lua/Both"), std::optional<std::string>("patched"));
  EXPECT_EQ(LuaFileLoader::ReadResourceFile("Lua/Both"), std::optional<std::string>("packaged"));
  EXPECT_EQ(LuaFileLoader::ReadFile("Lua/Nowhere"), std::nullopt);
}

TEST_F(ScriptFileSourceTest, NamesOutsideTheScriptFoldersAreFoundNowhere) {
  // Both copies exist, so a result of none below can only come from the name check, not from a
  // missing file.
  WritePackaged("Lua/Secret.lua", "x");
  WritePatched("Lua/Secret.lua", "x");
  const std::string rooted = (m_root / "Data" / "Resources" / "LuaFiles" / "Lua" / "Secret.lua").string();
  // The first two names would lead back to the real file once resolved, yet one ".." segment is
  // enough to refuse them.
  for (const std::string& name : {std::string("Lua/../Lua/Secret"), std::string("../LuaFiles/Lua/Secret"), rooted}) {
    EXPECT_EQ(source.ReadFile(name), std::nullopt) << name;
    EXPECT_EQ(source.ReadPackagedFile(name), std::nullopt) << name;
  }
  // A rooted name gets no list of places, just itself without the four characters of ".lua".
  EXPECT_EQ(source.NotFoundText(rooted), rooted.substr(0, rooted.size() - 4));
}

TEST_F(ScriptFileSourceTest, NotFoundTextListsBothPlaces) {
  // The packaged place is listed first, although reading tries the patch folder first.
  const std::string expected = "Lua/Booter\n\tno file 'LuaFiles/Lua/Booter.lua'\n\tno file '" + PatchDir() +
                               "/Lua/Booter.lua'";
  EXPECT_EQ(source.NotFoundText("Lua/Booter.lua"), expected);
  EXPECT_EQ(source.NotFoundText("Lua/Booter"), expected);

  LuaStateMgr::Instance().Init();
  try {
    LuaStateMgr::Instance().DoFile("Lua/Booter.lua");
    FAIL() << "DoFile of a missing file ran";
  } catch (const engine::lua::ScriptError& e) {
    const std::string text = e.what();
    // Only the end is compared, which leaves room for text in front of the source's own.
    EXPECT_TRUE(text.ends_with(expected)) << text;
  }
}

TEST_F(ScriptFileSourceTest, RequireAndDoFileReadThroughTheSourceAgainAfterARebuild) {
  WritePackaged("Lua/Util.lua", "return {answer = 42}");
  WritePatched("Lua/Booter.lua", "booted = (booted or 0) + 1");
  for (int boot = 0; boot < 2; ++boot) {
    LuaStateMgr::Instance().Init();
    LuaStateMgr::Instance().DoFile("Lua/Booter.lua");
    // The script adds 1 to whatever it finds, so a second boot in a surviving state would give 2.
    EXPECT_EQ(Eval<int>("booted"), 1);
    // require turns the dot into a slash, so "Lua.Util" reaches the source as "Lua/Util" and is
    // found packaged.
    EXPECT_EQ(Eval<int>("require('Lua.Util').answer"), 42);
  }
}

}  // namespace
