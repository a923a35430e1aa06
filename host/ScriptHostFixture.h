// The tests' install for the whole client: the script host's install (ScriptStateFixture)
// with the client set up (component types, the binding table, the asset layer's hooks) and
// the boot's statics back at process start.
//
//   class BootTest : public ScriptHostFixture {};
//   TEST_F(BootTest, X) {
//     WritePackaged("Lua/Booter.lua", "GameApp = {}");   // Data/Resources/LuaFiles/Lua/...
//     AddScene("SceneLogin", BootSceneJson());
//     engine::SceneManager::LoadScene("SceneLogin");
//     Step();                                            // one frame of 1/60 s
//   }
#pragma once

#include <string>
#include <vector>

#include "host/GameMain.h"
#include "host/HostSetup.h"
#include "scripting/ScriptStateFixture.h"
#include "services/GameTime.h"

class ScriptHostFixture : public ScriptStateFixture {
 protected:
  void SetUp() override {
    host::Install();
    ScriptStateFixture::SetUp();
  }

  void ResetHost() override {
    ScriptStateFixture::ResetHost();
    GameMain::ResetForTests();
    GameTime::currentDeltaSeconds = 0;
  }

  // Live script functions held in the registry: released references leave a number there.
  int RegistryFunctions() {
    lua_State* L = state().lua();
    int n = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
      n += lua_isfunction(L, -1) ? 1 : 0;
      lua_pop(L, 1);
    }
    return n;
  }

  // "FerruleApp" with a GameMain and the children named (each with an audio source).
  static std::string BootSceneJson(const std::vector<std::string>& sounds = {"gameSoundEffect1", "gameSoundEffect2",
                                                                             "gameSoundEffect3", "gameSoundEffect4"}) {
    std::string children;
    for (const std::string& s : sounds) {
      if (!children.empty()) children += ",";
      children += R"({"name": ")" + s + R"(", "components": [{"type": "AudioSource"}]})";
    }
    return R"({"objects": [{"name": "FerruleApp", "components": [{"type": "GameMain"}], "children": [)" +
           children + "]}]}";
  }

};
