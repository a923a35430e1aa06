// Tests of the generated adapters: argument counts, overloads, conversions, output
// parameters and the exception boundary.
#include "engine/lua/Adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/lua/LuaTesting.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

struct Label : engine::Object {
  explicit Label(std::string name) : Object(std::move(name)) {}
  ~Label() override { MarkDestroyed(); }
  void Destroy() { MarkDestroyed(); }
  void SetText(const std::string& text) { m_text = text; }
  const std::string& GetText() const { return m_text; }
  std::string m_text;
};

struct Record {
  int level = 1;
};

int Identity(int n) { return n; }
int Byte(uint8_t b) { return b; }
double Sum4(double a, double b, double c, double d) { return a + b + c + d; }
bool Divide(int a, int b, int* quotient, int* remainder) {
  if (b == 0) return false;
  *quotient = a / b;
  *remainder = a % b;
  return true;
}
void Twice(int& n, std::string& s) {
  n *= 2;
  s += s;
}
std::string LoadPrefab2(const std::string& name, int layer) { return name + "/" + std::to_string(layer); }
std::string LoadPrefab3(const std::string& name, int layer, bool keep) {
  return name + "/" + std::to_string(layer) + (keep ? "/keep" : "/drop");
}
std::string PickInt(int) { return "int"; }
std::string PickText(const std::string&) { return "string"; }
std::string PickLabel(Label*) { return "label"; }
void Fail() { throw std::runtime_error("host failed"); }
void FailOddly() { throw 42; }
float SumAll(const std::vector<float>& values) {
  float sum = 0;
  for (float v : values) sum += v;
  return sum;
}
std::vector<std::string> Words() { return {"a", "b"}; }
std::string CallBack(FunctionRef fn) {
  fn.Call();
  return "unreached";
}

class AdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module(L)
        .Library("Lib")
        .Func("Identity", &Identity)
        .Func("Byte", &Byte)
        .Func("Sum4", &Sum4)
        .Func("Divide", &Divide)
        .Func("Twice", &Twice)
        .Func("Fail", &Fail)
        .Func("FailOddly", &FailOddly)
        .Func("CallBack", &CallBack)
        .Func("SumAll", &SumAll)
        .Func("Words", &Words)
        .Func("Lambda", [](int a, int b) { return a * b; })
        .Func("RaiseLua", [](lua_State* state, int n) {
          // On the heap (longer than the small-string buffer): a skipped destructor would leak.
          std::string owned(40, 'x');
          if (n > 0) luaL_error(state, "raw lua error %d", n);
          return static_cast<int>(owned.size());
        })
        .End()
        .Library("LuaHelper")
        .Func("LoadPrefab", Overload(&LoadPrefab2, &LoadPrefab3))
        .Func("Pick", Overload(&PickInt, &PickText, &PickLabel))
        .End()
        .Class<Label>("Label")
        .Func("SetText", &Label::SetText)
        .Var("text", &Label::GetText, &Label::SetText)
        .End()
        .Class<Record>("Record")
        .New()
        .Var("level", &Record::level)
        .End();
  }

  State state;
  lua_State* L = state.lua();
};

TEST_F(AdapterTest, OneSignatureWantsItsExactArgumentCount) {
  EXPECT_DOUBLE_EQ(Eval<double>(state, "Lib.Sum4(1, 2, 3, 4)"), 10);
  EXPECT_NE(ErrorOf(state, "Lib.Sum4(1, 2, 3, 4, 5)").find("no overload for method takes '5' arguments"),
            std::string::npos);
  EXPECT_NE(ErrorOf(state, "Lib.Sum4()").find("no overload for method takes '0' arguments"),
            std::string::npos);
  EXPECT_EQ(Eval<int>(state, "Lib.Lambda(6, 7)"), 42);
}

TEST_F(AdapterTest, OverloadsByCountThenByTypes) {
  EXPECT_EQ(Eval<std::string>(state, "LuaHelper.LoadPrefab('ui', 2)"), "ui/2");
  EXPECT_EQ(Eval<std::string>(state, "LuaHelper.LoadPrefab('ui', 2, true)"), "ui/2/keep");
  const std::string one = ErrorOf(state, "LuaHelper.LoadPrefab('ui')");
  EXPECT_NE(one.find("invalid arguments to method: LuaHelper.LoadPrefab"), std::string::npos) << one;

  Label label("hello");
  Push(L, &label);
  lua_setglobal(L, "label");
  // Same count: the first signature whose types fit, in declaration order.
  EXPECT_EQ(Eval<std::string>(state, "LuaHelper.Pick(3)"), "int");
  EXPECT_EQ(Eval<std::string>(state, "LuaHelper.Pick('x')"), "string");
  EXPECT_EQ(Eval<std::string>(state, "LuaHelper.Pick(label)"), "label");
  EXPECT_NE(ErrorOf(state, "LuaHelper.Pick(true)").find("invalid arguments to method: LuaHelper.Pick"),
            std::string::npos);
}

TEST_F(AdapterTest, ConstructorArgumentsOutsideItsSignatures) {
  EXPECT_EQ(Eval<int>(state, "Record.New().level"), 1);
  EXPECT_NE(ErrorOf(state, "Record.New(1)").find("invalid arguments to ctor method: Record.New"),
            std::string::npos);
}

TEST_F(AdapterTest, FunctionsOfOneTypePastTheSlotsKeepTheirOwnNames) {
  // Each registration of a type takes a slot adapter until they run out, then an upvalue;
  // registering again in a new state must find its old slots rather than use more.
  for (int round = 0; round < 2; ++round) {
    State other;
    ModuleBuilder lib = Module(other.lua(), "Slots");
    for (int i = 0; i < kAdapterSlots + 2; ++i) lib.Func("Id" + std::to_string(i), &Identity);
    for (int i : {0, kAdapterSlots - 1, kAdapterSlots + 1}) {
      const std::string fn = "Slots.Id" + std::to_string(i);
      EXPECT_EQ(Eval<int>(other, fn + "(" + std::to_string(i) + ")"), i);
      EXPECT_NE(ErrorOf(other, fn + "(nil)").find("bad argument #1 to 'Id" + std::to_string(i) + "'"),
                std::string::npos);
      EXPECT_NE(ErrorOf(other, fn + "()").find("no overload for method takes '0' arguments"),
                std::string::npos);
    }
  }
}

TEST_F(AdapterTest, IntegersTruncateTowardZero) {
  struct Case {
    const char* expression;
    int expected;
  };
  for (const Case& c : {Case{"Lib.Identity(2.9)", 2}, Case{"Lib.Identity(-2.9)", -2},
                        Case{"Lib.Identity(-0.5)", 0}, Case{"Lib.Byte(255.99)", 255}, Case{"Lib.Identity('7.5')", 7}}) {
    EXPECT_EQ(Eval<int>(state, c.expression), c.expected) << c.expression;
  }
}

TEST_F(AdapterTest, BadIntegersAreArgumentErrors) {
  struct Case {
    const char* code;
    const char* text;
  };
  for (const Case& c : {Case{"Lib.Identity(0/0)", "bad argument #1 to 'Identity' (integer expected, got nan)"},
                        Case{"Lib.Identity(1/0)", "bad argument #1 to 'Identity' (integer expected, got inf)"},
                        Case{"Lib.Identity(3e9)", "(integer expected, got out-of-range number)"},
                        Case{"Lib.Byte(256)", "(integer expected, got out-of-range number)"},
                        Case{"Lib.Byte(-1)", "(integer expected, got out-of-range number)"},
                        Case{"Lib.Identity('seven')", "bad argument #1 to 'Identity' (number expected, got string)"},
                        Case{"Lib.Identity({})", "bad argument #1 to 'Identity' (number expected, got table)"}}) {
    const std::string error = ErrorOf(state, c.code);
    EXPECT_NE(error.find(c.text), std::string::npos) << c.code << " -> " << error;
  }
}

TEST_F(AdapterTest, OutputParametersFollowTheResult) {
  state.DoString("ok, q, r = Lib.Divide(7, 2) bad = Lib.Divide(1, 0) n, s = Lib.Twice(4, 'ab')");
  EXPECT_TRUE(Eval<bool>(state, "ok"));
  EXPECT_EQ(Eval<int>(state, "q"), 3);
  EXPECT_EQ(Eval<int>(state, "r"), 1);
  EXPECT_FALSE(Eval<bool>(state, "bad"));
  EXPECT_EQ(Eval<int>(state, "n"), 8);
  EXPECT_EQ(Eval<std::string>(state, "s"), "abab");
  // Output-only parameters take no argument.
  EXPECT_NE(ErrorOf(state, "Lib.Divide(7, 2, 0, 0)").find("takes '4' arguments"), std::string::npos);
}

TEST_F(AdapterTest, ArraysAsTables) {
  EXPECT_FLOAT_EQ(Eval<float>(state, "Lib.SumAll({1, 2, 3.5})"), 6.5f);
  EXPECT_EQ(Eval<std::string>(state, "table.concat(Lib.Words(), ',')"), "a,b");
  EXPECT_NE(ErrorOf(state, "Lib.SumAll({1, 'x'})").find("(table of number expected, got string at [2])"),
            std::string::npos);
}

TEST_F(AdapterTest, ArgumentErrorsInTheFamiliarForm) {
  Label label("hello");
  Push(L, &label);
  lua_setglobal(L, "label");
  const std::string error = ErrorOf(state, "label:SetText(nil)");
  EXPECT_NE(error.find("bad argument #2 to 'SetText' (string expected, got nil)"), std::string::npos)
      << error;
  EXPECT_NE(ErrorOf(state, "Label.SetText({}, 'x')").find("bad argument #1 to 'SetText' (Label expected, got table)"),
            std::string::npos);
}

TEST_F(AdapterTest, NilObjectVariableError) {
  auto label = std::make_unique<Label>("gone");
  Push(L, label.get());
  lua_setglobal(L, "label");
  state.DoString("label.text = 'kept'");
  EXPECT_EQ(label->GetText(), "kept");
  label->Destroy();
  EXPECT_NE(ErrorOf(state, "return label.text").find("attempt to index text on a nil value"),
            std::string::npos);
  EXPECT_NE(ErrorOf(state, "label.text = 'x'").find("attempt to index text on a nil value"),
            std::string::npos);
}

TEST_F(AdapterTest, HostExceptionsBecomeScriptErrors) {
  state.DoString("ok, message = pcall(Lib.Fail) ok2, message2 = pcall(Lib.FailOddly)");
  EXPECT_FALSE(Eval<bool>(state, "ok"));
  EXPECT_NE(Eval<std::string>(state, "message").find("host failed"), std::string::npos);
  EXPECT_NE(Eval<std::string>(state, "message2").find("unknown host exception"), std::string::npos);
  // Not caught by the script: it reaches the host as a ScriptError.
  EXPECT_NE(ErrorOf(state, "Lib.Fail()").find("host failed"), std::string::npos);
}

TEST_F(AdapterTest, LuaErrorRaisedInsideAnAdapterKeepsUnwindingToItsPcall) {
  // catch(...) in the adapter sees LuaJIT's foreign exception and must let it go.
  state.DoString("ok, message = pcall(Lib.RaiseLua, 3)");
  EXPECT_FALSE(Eval<bool>(state, "ok"));
  EXPECT_NE(Eval<std::string>(state, "message").find("raw lua error 3"), std::string::npos);
  EXPECT_EQ(Eval<std::string>(state, "message").find("unknown host exception"), std::string::npos);
  EXPECT_EQ(Eval<int>(state, "Lib.RaiseLua(0)"), 40);
}

TEST_F(AdapterTest, ScriptErrorInsideAHostCallTravelsBackToTheScript) {
  state.DoString("ok, message = pcall(Lib.CallBack, function() error('inner trouble') end)");
  EXPECT_FALSE(Eval<bool>(state, "ok"));
  EXPECT_NE(Eval<std::string>(state, "message").find("inner trouble"), std::string::npos);
  EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
}  // namespace engine::lua
