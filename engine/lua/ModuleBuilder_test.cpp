// Tests of registration: nested modules, classes with bases, variables, enumerations,
// static libraries and a module sharing its name with a class.
#include "engine/lua/ModuleBuilder.h"

#include <gtest/gtest.h>

#include "engine/lua/LuaTesting.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

// Runs short Lua snippets against a fresh fixture in each test and compares what the script sees
// with the C++ objects behind it. SetUp registers the small host types below, then publishes two
// fixture objects as the globals tween and position, so a write made by a script can be read
// straight from the C++ member. The last tests register further classes on top of that tree, or in
// a second interpreter. g_volume lives outside the fixture, so a value written to it stays for
// later tests.
enum class EffectType { None = 0, OnTarget = 1, OnPos = 2, Chain = 3 };

struct Tweener : engine::Object {
  Tweener() : Object("tween") {}
  ~Tweener() override { MarkDestroyed(); }
  static int StaticCount() { return 5; }
  void Play() { ++plays; }
  // Bound below as the variable "id" with no setter, which is what makes that name read-only to
  // scripts.
  int GetId() const { return 77; }
  int plays = 0;
  float duration = 1.5f;
  EffectType effect = EffectType::OnPos;
};

struct TweenPosition : Tweener {
  // Reads the inherited duration, so a script write through the base's variable shows up here:
  // duration 4 gives 8.
  float Distance() const { return 2 * duration; }
};

struct Config {
  int count = 3;
  // Being const, this member can be read by scripts but a write must raise an error.
  const int limit = 9;
};

int g_volume = 4;
// Goes one value up without a range check: OnTarget (1) becomes OnPos (2), while Chain would give
// 4, which has no name.
EffectType Next(EffectType e) { return static_cast<EffectType>(static_cast<int>(e) + 1); }

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The derived class comes first: its base is registered later, as the engine's module
    // is in the real order.
    ModuleBuilder ui = Module(L, "Pelkar").Module("UI");
    ui.Class<TweenPosition, Tweener>("TweenPosition").Func("Distance", &TweenPosition::Distance).End();
    // End() returns to the UI module, so the Module("Tweener") that follows opens a module under
    // the name the class already uses. Helper must land in that same table.
    ui.Class<Tweener>("Tweener")
        .Func("Play", &Tweener::Play)
        .Func("StaticCount", &Tweener::StaticCount)
        .Var("duration", &Tweener::duration)
        .Var("id", &Tweener::GetId)
        .Var("effect", &Tweener::effect)
        .End()
        .Module("Tweener")
        .Func("Helper", [] { return std::string("from module"); });
    // Without a name, Module(L) works on the global table, so the enumeration, Config and
    // GameSound are reached without a prefix. The unary plus on maxVolume turns the lambda into a
    // plain function pointer, a getter without a setter.
    Module(L)
        .Enum<EffectType>("BATTLE_SKILL_EFFECT_TYPE")
        .Value("None", EffectType::None)
        .Value("OnTarget", EffectType::OnTarget)
        .Value("OnPos", EffectType::OnPos)
        .Value("Chain", EffectType::Chain)
        .End()
        .Class<Config>("Config")
        .New()
        .Var("count", &Config::count)
        .Var("limit", &Config::limit)
        .End()
        .Library("GameSound")
        .Var("volume", &g_volume)
        .Var("maxVolume", +[] { return 10; })
        .Func("Next", &Next)
        .End();
    // Pushed by pointer, so scripts act on the fixture's own objects, not on copies. Each
    // lua_setglobal pops the pushed value, leaving the stack level.
    Push(L, &tween);
    lua_setglobal(L, "tween");
    Push(L, &position);
    lua_setglobal(L, "position");
  }

  // Must stay the first member: L is initialised from it, and members are destroyed in reverse
  // order, so tween and position go while the interpreter still exists.
  State state;
  lua_State* L = state.lua();
  Tweener tween;
  TweenPosition position;
};

TEST_F(ModuleTest, NestedModulesHoldTheirClasses) {
  EXPECT_EQ(Eval<std::string>(state, "type(Pelkar.UI.Tweener)"), "table");
  EXPECT_EQ(Eval<std::string>(state, "type(Pelkar.UI.TweenPosition)"), "table");
  EXPECT_EQ(Eval<int>(state, "Pelkar.UI.Tweener.StaticCount()"), 5);
  // The colon call and the dot call with an explicit object must reach the same method, hence two
  // plays.
  state.DoString("tween:Play() Pelkar.UI.Tweener.Play(tween)");
  EXPECT_EQ(tween.plays, 2);
}

TEST_F(ModuleTest, DerivedClassesInheritMembersOfTheirBase) {
  // Neither Play nor duration is registered on TweenPosition; both are found through its base,
  // although that base was registered after it.
  state.DoString("position:Play() position.duration = 4");
  EXPECT_EQ(position.plays, 1);
  EXPECT_FLOAT_EQ(position.duration, 4.0f);
  EXPECT_FLOAT_EQ(Eval<float>(state, "position:Distance()"), 8.0f);
  EXPECT_EQ(Eval<int>(state, "position.id"), 77);
  EXPECT_EQ(Eval<int>(state, "Pelkar.UI.TweenPosition.StaticCount()"), 5);  // statics too
  EXPECT_EQ(Eval<std::string>(state, "tostring(tween.Distance)"), "nil");    // not upward
}

TEST_F(ModuleTest, ModuleSharingAClassNameAddsToTheClassTable) {
  EXPECT_EQ(Eval<std::string>(state, "Pelkar.UI.Tweener.Helper()"), "from module");
  // Play must survive the later Module("Tweener") call, which would fail here if it replaced the
  // class table.
  EXPECT_EQ(Eval<std::string>(state, "type(Pelkar.UI.Tweener.Play)"), "function");
}

TEST_F(ModuleTest, VariablesReadWriteAndReadOnly) {
  state.DoString("tween.duration = 2.25");
  EXPECT_FLOAT_EQ(tween.duration, 2.25f);
  // A known name without a setter and an unknown name give different messages, so a typing slip is
  // told apart from a forbidden write.
  EXPECT_NE(ErrorOf(state, "tween.id = 3").find("variable 'id' is read-only"), std::string::npos);
  EXPECT_NE(ErrorOf(state, "tween.nothing = 3").find("field or property 'nothing' does not exist on Tweener"),
            std::string::npos);
  // New() makes the object from the script side, so limit shows its C++ default of 9.
  EXPECT_EQ(Eval<int>(state, "Config.New().limit"), 9);
  EXPECT_NE(ErrorOf(state, "Config.New().limit = 1").find("read-only"), std::string::npos);
  EXPECT_NE(ErrorOf(state, "tween.duration = 'long'").find("number expected, got string"), std::string::npos);
}

TEST_F(ModuleTest, LibrariesHoldStaticVariables) {
  state.DoString("GameSound.volume = 7");
  EXPECT_EQ(g_volume, 7);
  EXPECT_EQ(Eval<int>(state, "GameSound.maxVolume"), 10);
  EXPECT_NE(ErrorOf(state, "GameSound.maxVolume = 1").find("variable 'maxVolume' is read-only"),
            std::string::npos);
}

// Scripts can fetch a metatable and call its entries with operands Lua itself would not pass, so
// each entry has to check its first argument before using it as an object.
TEST_F(ModuleTest, MetamethodsCalledByHandCheckTheirOperands) {
  // The last case passes a real host object of an unrelated class, so checking merely for a
  // userdata would not be enough.
  for (const char* call : {
           "getmetatable(GameSound).__newindex(1, 'x', 2)",
           "getmetatable(Config).__newindex('text', 'x', 2)",
           "getmetatable(Pelkar.UI.Tweener).__newindex(nil, 'x', 2)",
           "getmetatable(Config).__index(true, 'x')",
           "getmetatable(tween).__newindex(1, 'duration', 2)",
           "getmetatable(tween).__index(1, 'duration')",
           "getmetatable(tween).__index(Config.New(), 'duration')",
       }) {
    SCOPED_TRACE(call);
    EXPECT_NE(ErrorOf(state, call).find("bad argument #1"), std::string::npos);
  }
  // Missing operands are a plain error, never a raw write through a wrong slot.
  EXPECT_NE(ErrorOf(state, "getmetatable(GameSound).__newindex(GameSound)"), "");
  // These entries must ignore foreign operands quietly: ErrorOf gives an empty text when the
  // snippet raises nothing.
  for (const char* call : {
           "getmetatable(tween).__gc(1)", "getmetatable(tween).__tostring(1)",
           "getmetatable(tween).__eq(1, 2)", "getmetatable(BATTLE_SKILL_EFFECT_TYPE.Chain).__eq(1, 2)",
           "getmetatable(BATTLE_SKILL_EFFECT_TYPE.Chain).__tostring({})",
       }) {
    SCOPED_TRACE(call);
    EXPECT_EQ(ErrorOf(state, call), "");
  }
  // tween still reads correctly after the calls above.
  EXPECT_EQ(Eval<float>(state, "tween.duration"), tween.duration);
}

TEST_F(ModuleTest, EnumerationValuesAreObjects) {
  EXPECT_EQ(Eval<std::string>(state, "type(BATTLE_SKILL_EFFECT_TYPE.Chain)"), "userdata");
  EXPECT_EQ(Eval<std::string>(state, "tostring(BATTLE_SKILL_EFFECT_TYPE.OnPos)"), "OnPos");
  EXPECT_EQ(Eval<int>(state, "BATTLE_SKILL_EFFECT_TYPE.Chain:ToInt()"), 3);
  EXPECT_TRUE(Eval<bool>(state, "tween.effect == BATTLE_SKILL_EFFECT_TYPE.OnPos"));
  // The enumeration crosses the boundary both ways: OnTarget goes in as 1, and 2 comes back as an
  // object equal to OnPos.
  EXPECT_TRUE(Eval<bool>(state, "GameSound.Next(BATTLE_SKILL_EFFECT_TYPE.OnTarget) == BATTLE_SKILL_EFFECT_TYPE.OnPos"));
  state.DoString("tween.effect = BATTLE_SKILL_EFFECT_TYPE.Chain");
  EXPECT_EQ(tween.effect, EffectType::Chain);
  EXPECT_NE(ErrorOf(state, "BATTLE_SKILL_EFFECT_TYPE.Chain = 1").find("read-only"), std::string::npos);
}

// Fractions are cut toward zero, so 2.9 gives OnPos and -0.9 gives None. Numeric text is
// converted, anything else that is not a number counts as 0, and a number without a name, such as
// 42, prints as its digits.
TEST_F(ModuleTest, IntToEnum) {
  struct Case {
    const char* argument;
    const char* expected;
  };
  for (const Case& c : {Case{"3", "Chain"}, Case{"2.9", "OnPos"}, Case{"-0.9", "None"},
                        Case{"'not a number'", "None"}, Case{"nil", "None"}, Case{"{}", "None"},
                        Case{"'1'", "OnTarget"}, Case{"42", "42"}}) {
    // The argument is pasted into the Lua source as it stands, which is why the text cases carry
    // their own quotes.
    EXPECT_EQ(Eval<std::string>(state, std::string("tostring(BATTLE_SKILL_EFFECT_TYPE.IntToEnum(") + c.argument + "))"),
              c.expected)
        << c.argument;
  }
  // rawequal skips __eq, so this demands the very same userdata, not just an equal value.
  EXPECT_TRUE(Eval<bool>(state, "rawequal(BATTLE_SKILL_EFFECT_TYPE.IntToEnum(3), BATTLE_SKILL_EFFECT_TYPE.Chain)"));
}

namespace Pelkar::UI {
struct TweenPath {
  int Points() const { return 3; }
};
}  // namespace Pelkar::UI

TEST_F(ModuleTest, ClassNameDefaultsToTheTypeNameWithoutNamespace) {
  // Opening Pelkar and UI a second time adds to the modules made in SetUp. Class gets no name
  // here, so the table key must come from the C++ type.
  Module(L, "Pelkar").Module("UI").Class<Pelkar::UI::TweenPath>().New().Func("Points", &Pelkar::UI::TweenPath::Points).End();
  EXPECT_EQ(Eval<int>(state, "Pelkar.UI.TweenPath.New():Points()"), 3);
  // The full name joins the module path and the class name with dots.
  EXPECT_EQ(ClassOf<Pelkar::UI::TweenPath>().full_name, "Pelkar.UI.TweenPath");
}

TEST_F(ModuleTest, RegisteringAgainGivesTheSameTree) {
  // A later boot binds a fresh state: the same names and constructors appear.
  State second;
  Module(second.lua(), "Pelkar").Module("UI").Class<Tweener>("Tweener").Func("Play", &Tweener::Play).End();
  // Declared after second, so it is destroyed before that interpreter closes.
  Tweener other;
  Push(second.lua(), &other);
  lua_setglobal(second.lua(), "t");
  second.DoString("t:Play()");
  EXPECT_EQ(other.plays, 1);
  state.DoString("tween:Play()");  // the first state still works
  // Each object counts only its own call, so neither state reached the other's object.
  EXPECT_EQ(tween.plays, 1);
}

}  // namespace
}  // namespace engine::lua
