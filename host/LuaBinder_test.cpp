// Tests of the binding table: the module tree and its constructors, the adapter conventions'
// texts, enumerations and object equality, and sameness after a rebuild.
#include "host/LuaBinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/lua/LuaTesting.h"
#include "host/ScriptHostFixture.h"
#include "ui/OverrideCrossFade.h"
#include "ui/PlayAnimator.h"

namespace {

using engine::lua::testing::ErrorOf;

// Every callback constructor, by its dotted script name.
constexpr const char* kConstructors[] = {
    "System.Action", "Engine.Events.EventAction", "System.Predicate_int", "System.Action_int",
    "System.Comparison_int", "System.Func_int_int", "System.Action_Engine_AsyncOperation",
    "Engine.Application.AdvertisingIdCallback", "Engine.Application.LowMemoryCallback",
    "Engine.Application.LogCallback", "System.Action_bool", "System.Func_bool",
    "Engine.Camera.CameraCallback", "Engine.UI.RecyclingScrollView.OnItemRebuild",
    "Engine.RectTransform.ReapplyDrivenLayout", "Engine.AudioClip.SampleReaderCallback",
    "Engine.AudioClip.PositionCallback", "Pelkar.UI.Tweener.OnFinish", "Pelkar.UI.OnCanvasGroupAlphaChged",
    "BezierWalker.OnBezierWalkerFini", "System.Predicate_BattleSkillAction", "System.Action_BattleSkillAction",
    "System.Comparison_BattleSkillAction", "System.Predicate_BattleSkillWeapon",
    "System.Action_BattleSkillWeapon", "System.Comparison_BattleSkillWeapon",
    "Pelkar.UI.TweenPath.OnTweenPathFinish", "System.Predicate_Pelkar_UI_TweenPathParagraph",
    "System.Action_Pelkar_UI_TweenPathParagraph", "System.Comparison_Pelkar_UI_TweenPathParagraph",
    "System.Action_Engine_Playables_PlayableDirector"};

// The names of the tree below the modules the table makes, one "path kind" per line, sorted.
constexpr const char* kListTree = R"lua(
  local seen, out = {}, {}
  local function walk(path, t, depth)
    if seen[t] or depth > 4 then return end
    seen[t] = true
    for k, v in pairs(t) do
      if type(k) == 'string' and k ~= '__index' then
        out[#out + 1] = path .. '.' .. k .. ' ' .. type(v)
        if type(v) == 'table' then walk(path .. '.' .. k, v, depth + 1) end
      end
    end
  end
  for _, m in ipairs({'Logger', 'Profiler', 'Binding', 'Engine', 'Pelkar', 'System', 'BezierWalker'}) do
    walk(m, _G[m], 0)
  end
  table.sort(out)
  return table.concat(out, '\n')
)lua";

// Gives each test a newly built script state, so globals set by one test are gone in the next.
// Tests that need a second state call Init again themselves and must then look up state() and any
// script function anew.
class LuaBinderTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    LuaStateMgr::Instance().Init();
  }
  // An empty result means that the code ran without an error, which is why several tests compare
  // with "".
  std::string Error(const std::string& code) { return ErrorOf(state(), code); }
  // Wraps the listing chunk in a global function, because DoString hands back no value here while
  // Invoke does. The function is defined again on each call, since a rebuilt state has lost it,
  // and it does not show up in its own listing, which walks seven named modules and not the
  // globals.
  std::string Tree() {
    LuaStateMgr::Instance().DoString(std::string("function __tree() ") + kListTree + " end");
    return LuaStateMgr::Instance().GetFunction("__tree").Invoke<std::string>();
  }
};

// Looks at each constructor from the script side: that its dotted path leads to a function, and
// what that function makes of a script function and of nil.
TEST_F(LuaBinderTest, EveryConstructorSitsInItsModule) {
  for (const char* name : kConstructors) {
    // For "System.Action" the chunk starts with "local f = System.Action", so a missing module on
    // the path raises an error too and not just a missing last name. A callback made from one
    // function has a count of 1.
    EXPECT_EQ(Error(std::string("local f = ") + name + "\nassert(type(f) == 'function')\n" +
                    "local cb = f(function() end)\nassert(cb.count == 1)"),
              "")
        << name;
  }
  // The loops would pass just as well if a name dropped out of the list, so the number is checked
  // on its own. A new delegate in Bind needs a new name above and a higher figure here.
  EXPECT_EQ(std::size(kConstructors), 31u);
  // nil, with or without a self table, gives the type's one shared no-op.
  for (const char* name : kConstructors) {
    // The two results are equal by == but not by rawequal, so they are separate userdata that
    // stand for one callback. The no-op still has a count of 1, and it differs from a callback
    // made from a real function, even an empty one.
    EXPECT_EQ(Error(std::string("local f = ") + name + "\nlocal a, b = f(nil), f(nil, {})\n" +
                    "assert(a == b and not rawequal(a, b) and a.count == 1 and a ~= f(function() end))"),
              "")
        << name;
  }
  // The nested constructors sit beside the class's members; components have no "New".
  EXPECT_TRUE(Eval<bool>("Engine.Camera.CameraCallback ~= nil and Engine.Camera.New == nil and BattleSkillAction.New ~= nil"));
}

TEST_F(LuaBinderTest, BindLogsItsDuration) {
  // What a state did to the logger's switches ends with it.
  LuaStateMgr::Instance().DoString("Logger.enabled = false Logger.useTraceback = true");
  // The capture starts after the old state has changed its logger switches and just before the
  // rebuild, so what it holds comes from one Init alone.
  engine::ScopedLogCapture capture;
  LuaStateMgr::Instance().Init();
  const auto lines = capture.Lines(engine::LogLevel::Info);
  // This has to be an ASSERT, because the lines below index lines[0], which does not exist when
  // nothing was logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Register lua type cost time: ")) << lines[0];
  // The prefix with its trailing space is 29 characters long, so a line ending in "time: 0.05"
  // leaves "0.05" for std::stod. Text that is no number makes std::stod throw, which fails the
  // test as well.
  EXPECT_GE(std::stod(lines[0].substr(29)), 0.0);
}

TEST_F(LuaBinderTest, ARebuiltStateHasTheSameTable) {
  // The listing is sorted, so the arbitrary order of pairs() cannot make two equal tables look
  // different.
  const std::string first = Tree();
  // Two empty listings would also be equal, so these two checks first make sure that the walk
  // reached a class function and a nested constructor.
  EXPECT_NE(first.find("Engine.GameObject.Find function"), std::string::npos);
  EXPECT_NE(first.find("Pelkar.UI.Tweener.OnFinish function"), std::string::npos);
  LuaStateMgr::Instance().Init();
  EXPECT_EQ(Tree(), first);
}

// Pins the texts that scripts see when they call a bound function wrongly. There are separate
// wordings for a wrong count, for a set of overloads that none of the arguments fit, for a wrong
// argument type and for a constructor.
TEST_F(LuaBinderTest, AdapterErrorTexts) {
  engine::GameObject* go = engine::GameObject::Create("Holder");
  engine::GameObject::Create("Child", go->transform());
  // The object is put in a global because each case below runs as a chunk of its own, where a
  // local from here would not be visible.
  LuaStateMgr::Instance().DoString("go = Engine.GameObject.Find('Holder')");
  struct Case {
    const char* code;
    const char* text;
  };
  // A colon call passes the object as the first argument, and the texts count it: GetChild(0, 1)
  // is reported as '3' arguments, and the 'x' given to GetChild is argument #2. Find is called
  // with a dot and no object, so its empty call is reported as '0'.
  for (const Case& c : {
           Case{"go.transform:GetChild(0, 1)", "no overload for method takes '3' arguments"},
           Case{"Engine.GameObject.Find()", "no overload for method takes '0' arguments"},
           Case{"go.transform:SetParent()", "invalid arguments to method: Transform.SetParent"},
           Case{"go.transform:SetParent(nil, true, 1)", "invalid arguments to method: Transform.SetParent"},
           Case{"go.transform:GetChild('x')", "bad argument #2 to 'GetChild' (number expected, got string)"},
           Case{"BattleSkillAction.New(1)",
                "invalid arguments to ctor method: BattleSkillAction.New"},
       }) {
    // The text is searched for within the error and not compared whole, so a chunk name or
    // position in front of it does not matter.
    const std::string error = Error(c.code);
    EXPECT_NE(error.find(c.text), std::string::npos) << c.code << " gave " << error;
  }
  // Both forms of an overload by count are reached.
  EXPECT_EQ(Error("local child = go.transform:GetChild(0) child:SetParent(nil) child:SetParent(go.transform, false)"),
            "");
}

TEST_F(LuaBinderTest, VariablesOfADestroyedObjectReadAsNil) {
  engine::GameObject* go = engine::GameObject::Create("Doomed");
  // The script takes its reference while the object is alive; looking it up after the destruction
  // would test Find and not a stale reference.
  LuaStateMgr::Instance().DoString("doomed = Engine.GameObject.Find('Doomed')");
  // The immediate form is used because no frame runs in this test. A plain Destroy leaves the
  // object findable for the moment, as the pager test shows when it finds a page again right after
  // destroying it.
  engine::Object::DestroyImmediate(go);
  // Access to a member of the dead object raises an error that names the member, for the read here
  // and for the write below, so scripts have to ask Binding.IsNull before they touch a reference
  // that may have died.
  EXPECT_NE(Error("return doomed.transform").find("attempt to index transform on a nil value"), std::string::npos);
  EXPECT_NE(Error("doomed.layer = 3").find("attempt to index layer on a nil value"), std::string::npos);
  EXPECT_TRUE(Eval<bool>("Binding.IsNull(doomed)"));
}

// Numbers with a fraction are accepted for integer parameters and lose it. The value goes in
// through the script binding and is read back in C++, so a fault in a script-side getter could not
// hide one in the conversion.
TEST_F(LuaBinderTest, IntegersTruncateTowardZero) {
  // The negative case is the telling one: rounding down would turn -2.9 into -3, and rounding to
  // the nearest would give 3 and -3, while cutting off the fraction gives 2 and -2.
  for (const auto& [given, expected] : {std::pair{"2.9", 2}, std::pair{"-2.9", -2}}) {
    LuaStateMgr::Instance().DoString(std::string("Engine.PlayerPrefs.SetInt('n', ") + given + ")");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("n"), expected) << given;
  }
  // The preferences are reached through static functions and not through the script state, so the
  // key is removed here to keep it from later tests.
  engine::PlayerPrefs::DeleteAll();
}

TEST_F(LuaBinderTest, IntToEnum) {
  EXPECT_TRUE(Eval<bool>("Engine.LogType.IntToEnum(3) == Engine.LogType.Log"));
  // The fraction is cut off as for other integers: 2.9 becomes 2, which is Warning, and is not
  // rounded up to 3, which is Log.
  EXPECT_TRUE(Eval<bool>("Engine.LogType.IntToEnum(2.9) == Engine.LogType.Warning"));
  // A string that is no number raises no error but yields Error, so a script cannot rely on
  // IntToEnum to reject bad input.
  EXPECT_TRUE(Eval<bool>("Engine.LogType.IntToEnum('not a number') == Engine.LogType.Error"));
  EXPECT_EQ(Eval<std::string>("tostring(Engine.LogType.IntToEnum(3))"), "Log");
  EXPECT_TRUE(Eval<bool>("Engine.Application.platform == Engine.RuntimePlatform.Android"));
  // A value sent through IntToEnum comes back unchanged from ToInt, so the number survives the
  // trip through the enum's userdata.
  EXPECT_EQ(Eval<int>("Engine.RuntimePlatform.IntToEnum(11):ToInt()"), 11);
}

// Two distinct userdata of one component ("__eq", not raw equality): the object cache,
// which would hand out one userdata per object, is emptied between the two reads.
TEST_F(LuaBinderTest, TwoReferencesToOneComponentAreEqual) {
  engine::GameObject* go = engine::GameObject::Create("Speaker");
  go->AddComponent<engine::AudioSource>();
  // The cache is found by its trait: a table in the Lua registry whose metatable has weak values.
  // Only the entries holding a are cleared, and Lua allows setting an existing field to nil during
  // pairs(). The next GetComponent must then make a new userdata for the same component.
  LuaStateMgr::Instance().DoString(R"lua(
    local go = Engine.GameObject.Find('Speaker')
    a = go:GetComponent('AudioSource')
    for _, t in pairs(debug.getregistry()) do
      local mt = type(t) == 'table' and getmetatable(t)
      if mt and mt.__mode == 'v' then
        for k, v in pairs(t) do if rawequal(v, a) then t[k] = nil end end
      end
    end
    b = go.transform.gameObject:GetComponent('AudioSource')
    c = go.transform
  )lua");
  // This shows that the clearing worked. If the cache had handed out the same userdata again, the
  // equality below would hold trivially and prove nothing about __eq.
  EXPECT_TRUE(Eval<bool>("not rawequal(a, b)"));
  // The transform belongs to the same game object but is another component, so it must differ from
  // a. Reading the volume shows that the first userdata still works after it was dropped from the
  // cache.
  EXPECT_TRUE(Eval<bool>("a == b and a ~= c and a.volume == 1"));
  // Lua does not call __eq when one side is nil, so the comparison simply yields a boolean, and
  // tostring shows that it is a real true.
  EXPECT_EQ(Eval<std::string>("tostring(a ~= nil)"), "true");
}

TEST_F(LuaBinderTest, ScriptsLoadPackagedResources) {
  // The path here has no "LuaFiles/" in front, while the script loads the same file with that
  // prefix.
  WritePackaged("Lua/Note.txt", "hello");
  // The text is copied into a global before the asset is unloaded, since the note is only checked
  // for null afterwards. The second load leaves out the type argument and asks for a file that was
  // not written.
  LuaStateMgr::Instance().DoString(R"lua(
    local note = Engine.Resources.Load('LuaFiles/Lua/Note.txt', Engine.TextAsset)
    text = note.text
    Engine.Resources.UnloadAsset(note)
    gone = Binding.IsNull(note)
    missing = Engine.Resources.Load('LuaFiles/Lua/None.txt')
  )lua");
  EXPECT_EQ(Eval<std::string>("text"), "hello");
  // The two outcomes differ for a script: an unloaded asset leaves a reference for which
  // Binding.IsNull is true, while a path that was not found gives a plain nil.
  EXPECT_TRUE(Eval<bool>("gone and missing == nil"));
}

TEST_F(LuaBinderTest, ScriptsDriveTheAnimationPlayersAndDirectors) {
  std::string error;
  // One layer with three states is enough: run and jump are the names that the script plays below,
  // so the players have real states to work with.
  auto controller = engine::AnimatorController::FromJson(
      {{"layers", {{{"states", {{{"name", "idle"}}, {{"name", "run"}}, {{"name", "jump"}}}}}}}}, "Hero", error);
  // FromJson reports a failure through a null result and the error text, so the text is printed
  // here, where the reason would otherwise be lost.
  ASSERT_NE(controller, nullptr) << error;
  engine::GameObject* go = engine::GameObject::Create("Hero");
  // The animator and its controller are in place before the two players are added and asked to
  // play.
  go->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller);
  auto* fade = go->AddComponent<OverrideCrossFade>();
  auto* player = go->AddComponent<PlayAnimator>();
  auto* director = go->AddComponent<engine::PlayableDirector>();
  // The timeline lasts 2 seconds, which leaves the time of 1.5 that the script sets inside its
  // range.
  director->set_playableAsset(std::static_pointer_cast<engine::PlayableAsset>(
      engine::TimelineAsset::FromJson({{"duration", 2}}, "Intro", error)));
  // The player state is saved in a global while the director runs, because it is paused before C++
  // gets to look. The fade is played twice, first without and then with a second argument, so that
  // both call forms are reached.
  LuaStateMgr::Instance().DoString(R"lua(
    local go = Engine.GameObject.Find('Hero')
    fade = go:GetComponent('OverrideCrossFade')
    fade:Play('run')
    fade:Play('jump', 0.5)
    go:GetComponent('PlayAnimator'):Play('run', 0.5, 0.25)
    director = go:GetComponent('PlayableDirector')
    director:Play()
    playing = director.state == Engine.Playables.PlayState.Playing
    director.time = 1.5
    director:Pause()
    isTimeline = director.playableAsset ~= nil
  )lua");
  // The later of the two calls wins: 'jump' with 0.5 has replaced 'run' in the component's fields.
  EXPECT_EQ(fade->strAnimationName, "jump");
  EXPECT_FLOAT_EQ(fade->animationTime, 0.5f);
  EXPECT_EQ(player->strAnimationName, "run");
  EXPECT_FLOAT_EQ(player->evenTime, 0.5f);
  EXPECT_TRUE(Eval<bool>("playing and isTimeline and tostring(fade) ~= nil and fade == fade"));
  // The time can be compared exactly because no frame is stepped between the script's assignment
  // and this line, so nothing has moved it on from 1.5.
  EXPECT_DOUBLE_EQ(director->time, 1.5);
  EXPECT_EQ(director->state(), engine::PlayState::Paused);
}

// The whole table, in registration order: module, script name, kind. GameCacheHelper is a
// class on the engine's component (its own owner's choice); AnimationCurve, bound for the
// tweens' easing, makes 21 engine classes.
const engine::lua::Registration kTable[] = {
    {"", "Logger", "library"},
    {"", "Device", "library"},
    {"", "GameTime", "library"},
    {"", "EffectHelper", "library"},
    {"", "LuaHelper", "library"},
    {"", "BattleHelper", "library"},
    {"", "GantryWrap", "library"},
    {"", "LuaUtil", "library"},
    {"", "MathHelper", "library"},
    {"", "NetworkdHelper", "library"},
    {"", "GameCacheHelper", "class"},
    {"", "GameSound", "library"},
    {"", "TransformHelper", "library"},
    {"", "TweenHelper", "library"},
    {"", "SdkHelper", "library"},
    {"", "FacebookLog", "library"},
    {"", "AppsflyerLog", "library"},
    {"", "RadazBdcLog", "library"},
    {"", "JoystickEventHelper", "library"},
    {"", "DolvaneCameraHelper", "library"},
    {"", "RBinReader", "class"},
    {"", "ScrollItemAutoDetecter", "class"},
    {"", "OverrideCrossFade", "class"},
    {"", "PlayAnimator", "class"},
    {"", "ScrollRectHandler", "class"},
    {"", "HrefTextControl", "class"},
    {"", "Profiler", "library"},
    {"", "CreateRenderTexture", "class"},
    {"", "InfiniteScroll", "class"},
    {"", "BezierCurve", "class"},
    {"", "BezierWalker", "class"},
    {"", "UIFollow3DTarget", "class"},
    {"", "DungeonObject", "class"},
    {"", "MODEL_VIRTUAL_POINT", "enum"},
    {"", "BattleSkillActionManager", "class"},
    {"", "ReorderableBattleSkillAction", "class"},
    {"", "BattleSkillAction", "class"},
    {"", "BattleSkillActionConfig", "class"},
    {"", "BattleSkillWeaponConfig", "class"},
    {"", "ReorderableBattleSkillWeapon", "class"},
    {"", "BattleSkillWeapon", "class"},
    {"", "BATTLE_SKILL_WEAPON_TYPE", "enum"},
    {"", "BattleSkillShakeConfig", "class"},
    {"", "BattleSkillLocationConfig", "class"},
    {"", "BATTLE_SKILL_LOCATION_TYPE", "enum"},
    {"", "BattleSkillEffectConfig", "class"},
    {"", "BATTLE_SKILL_EFFECT_TYPE", "enum"},
    {"", "BattleSkillEffectOnTarget", "class"},
    {"", "BattleSkillEffectOnPos", "class"},
    {"", "BattleSkillEffectOnTargetOne2Multi", "class"},
    {"", "BattleSkillEffectOnTargetChain", "class"},
    {"", "BattleTimelineConfig", "class"},
    {"", "BattleBasicConfig", "class"},
    {"", "TilemapManager", "class"},
    {"", "TileContainer", "class"},
    {"", "BeehiveDataContainer", "class"},
    {"", "AzureApi", "class"},
    {"", "TweenTuoYuan", "class"},
    {"", "WarflagDataContainer", "class"},
    {"", "ImageAlphaTransition", "class"},
    {"Binding", "Callback", "class"},
    {"Binding", "ValueKind", "enum"},
    {"Engine", "Object", "class"},
    {"Engine", "GameObject", "class"},
    {"Engine", "Component", "class"},
    {"Engine", "Transform", "class"},
    {"Engine", "RectTransform", "class"},
    {"Engine", "Behaviour", "class"},
    {"Engine", "AudioClip", "class"},
    {"Engine", "AudioSource", "class"},
    {"Engine", "Camera", "class"},
    {"Engine", "AsyncOperation", "class"},
    {"Engine", "Canvas", "class"},
    {"Engine", "CanvasGroup", "class"},
    {"Engine", "Renderer", "class"},
    {"Engine", "SpriteRenderer", "class"},
    {"Engine", "Animator", "class"},
    {"Engine", "TextAsset", "class"},
    {"Engine", "Texture2D", "class"},
    {"Engine", "Sprite", "class"},
    {"Engine", "Shader", "class"},
    {"Engine", "Material", "class"},
    {"Engine", "Resources", "library"},
    {"Engine", "AnimationCurve", "class"},
    {"Engine", "Time", "library"},
    {"Engine", "Application", "library"},
    {"Engine", "Screen", "library"},
    {"Engine", "PlayerPrefs", "library"},
    {"Engine", "Debug", "library"},
    {"Engine", "LayerMask", "library"},
    {"Engine", "Input", "library"},
    {"Engine", "RuntimePlatform", "enum"},
    {"Engine", "LogType", "enum"},
    {"Engine.EventSystems", "EventSystem", "class"},
    {"Engine.EventSystems", "PointerEventData", "class"},
    {"Engine.UI", "Graphic", "class"},
    {"Engine.UI", "Image", "class"},
    {"Engine.UI", "RawImage", "class"},
    {"Engine.UI", "Text", "class"},
    {"Engine.UI", "Button", "class"},
    {"Engine.UI", "Toggle", "class"},
    {"Engine.UI", "Slider", "class"},
    {"Engine.UI", "InputField", "class"},
    {"Engine.UI", "ScrollRect", "class"},
    {"Engine.UI", "RecyclingScrollView", "class"},
    {"Engine.Playables", "PlayableAsset", "class"},
    {"Engine.Playables", "PlayableDirector", "class"},
    {"Engine.Playables", "PlayState", "enum"},
    {"Engine.Timeline", "TimelineAsset", "class"},
    {"Engine.Tilemaps", "Tile", "class"},
    {"Engine.Tilemaps", "Tilemap", "class"},
    {"Engine.Tilemaps", "TilemapRenderer", "class"},
    {"Pelkar", "PoolMgr", "class"},
    {"Pelkar", "PoolInflationType", "enum"},
    {"Pelkar.UI", "Tweener", "class"},
    {"Pelkar.UI", "TweenAlpha", "class"},
    {"Pelkar.UI", "TweenAmount", "class"},
    {"Pelkar.UI", "TweenCanvasGroupAlpha", "class"},
    {"Pelkar.UI", "TweenColor", "class"},
    {"Pelkar.UI", "TweenFOV", "class"},
    {"Pelkar.UI", "TweenHeight", "class"},
    {"Pelkar.UI", "TweenOrthoSize", "class"},
    {"Pelkar.UI", "TweenPosition", "class"},
    {"Pelkar.UI", "TweenRotation", "class"},
    {"Pelkar.UI", "TweenScale", "class"},
    {"Pelkar.UI", "TweenSlider", "class"},
    {"Pelkar.UI", "TweenTransform", "class"},
    {"Pelkar.UI", "TweenWidth", "class"},
    {"Pelkar.UI", "TweenAnchoredPosX", "class"},
    {"Pelkar.UI", "TweenAnchoredPosY", "class"},
    {"Pelkar.UI", "TweenVolume", "class"},
    {"Pelkar.UI", "TweenUV", "class"},
    {"Pelkar.UI", "TypewriterEffect", "class"},
    {"Pelkar.UI", "ReorderableListBase", "class"},
    {"Pelkar.UI", "ReorderableList_BattleSkillAction", "class"},
    {"Pelkar.UI", "ReorderableList_BattleSkillWeapon", "class"},
    {"Pelkar.UI", "TweenPath", "class"},
    {"Pelkar.UI", "TweenPathParagraph", "class"},
    {"System.Collections.Generic", "List_BattleSkillAction", "class"},
    {"System.Collections.Generic", "List_BattleSkillWeapon", "class"},
    {"System.Collections.Generic", "List_Pelkar_UI_TweenPathParagraph", "class"},
};

// Rows whose types are not bound yet; each owner takes its rows out as it binds them.
const std::set<std::string> kPending = {
    "BattleHelper",
    "DungeonObject",
    "MODEL_VIRTUAL_POINT",
    "BattleSkillActionManager",
    "ReorderableBattleSkillAction",
    "BattleSkillActionConfig",
    "BattleSkillWeaponConfig",
    "ReorderableBattleSkillWeapon",
    "BATTLE_SKILL_WEAPON_TYPE",
    "BattleSkillShakeConfig",
    "BattleSkillLocationConfig",
    "BATTLE_SKILL_LOCATION_TYPE",
    "BattleSkillEffectConfig",
    "BATTLE_SKILL_EFFECT_TYPE",
    "BattleSkillEffectOnTarget",
    "BattleSkillEffectOnPos",
    "BattleSkillEffectOnTargetOne2Multi",
    "BattleSkillEffectOnTargetChain",
    "BattleTimelineConfig",
    "BattleBasicConfig",
    "Engine.Input",
    "Pelkar.UI.ReorderableListBase",
    "Pelkar.UI.ReorderableList_BattleSkillAction",
    "Pelkar.UI.ReorderableList_BattleSkillWeapon",
    "System.Collections.Generic.List_BattleSkillAction",
    "System.Collections.Generic.List_BattleSkillWeapon"
};

// Gives the form that kPending and kConstructors use: module "Engine.UI" with name "Text" becomes
// "Engine.UI.Text", while "Device", with an empty module, stays "Device".
std::string Dotted(const engine::lua::Registration& r) { return r.module.empty() ? r.name : r.module + "." + r.name; }

// Types in no module (reached only through Binding.GetType) are not rows of the table.
bool ByNameOnly(lua_State* L, const engine::lua::Registration& r) {
  // An empty module name is shared by global types and by types that sit in no module, so only for
  // those does Binding.GetType have to be asked.
  if (!r.module.empty()) return false;
  lua_getglobal(L, "Binding");
  lua_getfield(L, -1, "GetType");
  lua_pushlstring(L, r.name.data(), r.name.size());
  lua_call(L, 1, 1);
  // A global type such as Device has to come back as nil here; if it were found, its row would be
  // left out of the comparison and the order check would fail.
  const bool found = !lua_isnil(L, -1);
  // Two values are left on the stack at this point, the Binding table and the call's one result,
  // since lua_call has already removed the function and its argument. The result is read before it
  // is popped.
  lua_pop(L, 2);
  return found;
}

TEST_F(LuaBinderTest, TheTableHoldsEveryRegistrationInItsPlace) {
  // Registrations come as one log in which types and constructors are mixed, so they are split by
  // kind and checked against two separate lists.
  std::vector<engine::lua::Registration> expected, constructors, types;
  // Once a type is bound, its name has to leave kPending; otherwise its row is missing from the
  // expected list and the new registration shows up as a mismatch at that place.
  for (const auto& r : kTable)
    if (!kPending.contains(Dotted(r))) expected.push_back(r);
  for (const auto& r : engine::lua::Registrations(state().lua()))
    if (!ByNameOnly(state().lua(), r)) (r.kind == "constructor" ? constructors : types).push_back(r);
  // The figure counts the pending rows as well, so it stays the same while types are bound one by
  // one and changes only when a row is added to or removed from the table.
  EXPECT_EQ(std::size(kTable), 141u);
  // Missing, extra or out of place: the first difference names the row.
  for (size_t i = 0; i < std::max(expected.size(), types.size()); ++i) {
    // The loop runs to the longer of the two lists, and the shorter side then reads "(nothing)",
    // so missing rows at the very end are noticed too.
    const std::string want = i < expected.size() ? Dotted(expected[i]) + " " + expected[i].kind : "(nothing)";
    const std::string got = i < types.size() ? Dotted(types[i]) + " " + types[i].kind : "(nothing)";
    // One missing row shifts all that follow, so the check stops at the first difference and does
    // not report each later row. The kind is part of the comparison: a library bound as a class
    // fails.
    ASSERT_EQ(got, want) << "row " << i;
  }
  // The constructors, in order, and the libraries' own counts.
  ASSERT_EQ(constructors.size(), std::size(kConstructors));
  // The constructors are compared as a set because kConstructors is not in registration order: it
  // begins with System.Action, which Bind registers well after OnItemRebuild. With equal counts
  // and each name found, there is no room for an extra one.
  std::set<std::string> made;
  for (const auto& c : constructors) made.insert(Dotted(c));
  for (const char* name : kConstructors) EXPECT_TRUE(made.contains(name)) << name;
  // Of the constructors' order just the two ends are pinned: the first comes from the UI part of
  // Engine's module and the last from the closing section of Bind.
  EXPECT_EQ(Dotted(constructors.front()), "Engine.UI.RecyclingScrollView.OnItemRebuild");
  EXPECT_EQ(Dotted(constructors.back()), "BezierWalker.OnBezierWalkerFini");
  // A later boot logs the same table.
  LuaStateMgr::Instance().Init();
  size_t again = 0;
  // The state is fetched again because Init has replaced it. A log that still carried the first
  // state's entries would give a larger count than the sum below.
  for (const auto& r : engine::lua::Registrations(state().lua())) again += ByNameOnly(state().lua(), r) ? 0 : 1;
  EXPECT_EQ(again, types.size() + constructors.size());
}

// The two widget and game libraries: every name, and which wait for their components.
struct LibraryNames {
  const char* library;
  // The order is for the reader: the test turns the words into a set, so it checks which names
  // exist and not their sequence.
  const char* names;    // in table order
  // These must also stand in the full list, since the test subtracts them from it.
  const char* pending;  // not bound yet
};
const LibraryNames kLibraries[] = {
    {"GantryWrap",
     "SetButtonClickHandle SetButtonLongPressHandle InvokeButtonClickHandle InvokeLongPreessClickHandle "
     "SetButtonInteractable SetTextContent GetTextContent SetTextAlignment Set3DTextContent SetImageFillAmount "
     "SetImageAlpha Set2DSpriteColor ChangeSpriteRendererSortingOrder SetSliderMaxValue SetSliderMinValue "
     "SetSliderValue GetSliderValue GetSliderMinValue GetSliderMaxValue SetSliderOnValueChanged "
     "RemoveSliderOnValueChanged SetToggleStatus GetToggleStatus SetToggleOnValueChanged SetInputFieldOnEditCB "
     "SetInputFieldOnValChgCB SetInputFieldText SetInputFieldCharLimit GetInputFieldText FadeColor FadeAlpha "
     "ChangeMaterial ChangeRendererMaterial ChangeSpriteMaterial ChangeMaterials ChangeSkinMaterial "
     "ChangeMaterialColor SetCanvasOrder ResetDynamicOrdersInChildren SetGameObjectLayer OpenLayer "
     "ForceRebuildLayoutImmediate IsAnimatorInStateInfo ResetAllTrigger SetAnimatorCycleOffset SetEventTrigger "
     "ClearEventTrigger GetCurSceneName UnloadUnusedAssets ClearCachedSprites CallAsyncNextFrames",
     "SetButtonLongPressHandle InvokeLongPreessClickHandle SetInputFieldOnEditCB "
     "SetInputFieldOnValChgCB SetInputFieldText SetInputFieldCharLimit GetInputFieldText ChangeMaterialColor "
     "ResetDynamicOrdersInChildren ForceRebuildLayoutImmediate SetEventTrigger ClearEventTrigger"},
    {"LuaHelper",
     "LoadPrefab LoadAtlas LoadAtlasByImgName LoadScene LoadLuaFile ExecuteLuaCode BatchLoadLuaAsync "
     "BatchCloneGameObject SetImageComponent SetSpriteRendererComponent SetImageComponentAndResize "
     "ChangeMaterialTexture ReplaceTextSpace SetLayoutElementSize SetLayoutElementHeight SetCanvasGroupAlpha "
     "SetPolygonDraw SetDynamicMask SetImageAlphaTransition BoxBlur BgTranslucent SetComponentStatus "
     "SetCountDownTimer StopCountDownTimer FollowTarget ResetTypeWriterEffect SetTypeWriterEffectOnFinish "
     "PlaySpriteAnimation SetSequenceAnimation SetAnimationTrans Transition TransitionManualEnd TransitionUpdate "
     "StartSceneFade ShowEffect HideEffect StartModelAnimation DisableGameObjectDelay PlayFlashColorComponent "
     "ReplayDissolveComp SetLightProbeContainerInfo SetCM2DFollowTarget SetAOEShaderGlobalRotation "
     "SetAOEShaderGlobalVector SetShaderGlobalMaximumLOD SetBackgroundLoadingPriority Raycast Copy GoToStore "
     "GetCurrentLanguage SetCurrentLanguage LogError AddLuaFunction DisposeLuaFunction",
     "ReplaceTextSpace SetLayoutElementSize SetLayoutElementHeight SetPolygonDraw SetDynamicMask "
     "SetImageAlphaTransition BoxBlur BgTranslucent FollowTarget ResetTypeWriterEffect SetTypeWriterEffectOnFinish "
     "PlaySpriteAnimation SetSequenceAnimation SetAnimationTrans Transition TransitionManualEnd TransitionUpdate "
     "ShowEffect HideEffect StartModelAnimation DisableGameObjectDelay PlayFlashColorComponent ReplayDissolveComp "
     "SetLightProbeContainerInfo SetCM2DFollowTarget Raycast Copy"},
};

// Splits at white space, so the string literals above can be broken anywhere as long as each piece
// ends with a space. Duplicates collapse in the set.
std::set<std::string> Words(const char* text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

TEST_F(LuaBinderTest, TheWidgetAndGameLibrariesHoldTheirNames) {
  for (const LibraryNames& lib : kLibraries) {
    std::set<std::string> want = Words(lib.names);
    // The size is checked before the pending names are taken off, so 51 and 54 stand for the
    // complete libraries. A name listed twice would make the set too small and fail here.
    EXPECT_EQ(want.size(), std::string(lib.library) == "GantryWrap" ? 51u : 54u) << lib.library;
    for (const std::string& p : Words(lib.pending)) want.erase(p);
    // Eval takes an expression, so the loop over the library's keys is wrapped in a function that
    // is called on the spot. For GantryWrap it reads "for k in pairs(GantryWrap)", and the names
    // come back joined by spaces for Words to split.
    const std::string got = Eval<std::string>(std::string("(function() local t = {} for k in pairs(") + lib.library +
                                              ") do t[#t + 1] = k end table.sort(t) return table.concat(t, ' ') end)()");
    // Equality of the sets works both ways: a name that is not bound fails, and so does one that
    // is bound but still listed as pending or not listed at all.
    EXPECT_EQ(Words(got.c_str()), want) << lib.library;
  }
}

}  // namespace
