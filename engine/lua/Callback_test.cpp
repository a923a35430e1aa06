// Tests of callbacks: invocation lists, script delegates, "+" and "-", the delegate cache
// and the per-type traits.
#include "engine/lua/Callback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/lua/BindingModule.h"
#include "engine/lua/LuaTesting.h"
#include "engine/lua/ScriptSort.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

using IntAction = Callback<void(int)>;
using Predicate = Callback<bool(int)>;
using Comparison = Callback<int(int, int)>;
using BoolAction = Callback<void(bool)>;  // never given a factory

// Drives callbacks across the border between host and scripts: scripts build them with
// constructors, "+" and "-", store them in a Clicker field or through the Lists functions, and
// host code then invokes them. Script entries mostly report through the global function record,
// which appends to the table log; the tests read that table back or look at the entry count on the
// host side. The fixture gives each signature a script type and a factory, except void(bool),
// which gets the type alone so that the error for it can be provoked. The callbacks in
// namespace-scope variables outlive a test, so TearDown empties them.
struct Clicker {
  IntAction onClick;
  void Fire(int n) { onClick(n); }
  size_t Count() const { return onClick.size(); }
};

Comparison g_comparison;
Predicate g_predicate;
// With no callback set, the empty list returns R{}: Compare gives 0 and Holds gives false.
int Compare(int a, int b) { return g_comparison(a, b); }
bool Holds(int n) { return g_predicate(n); }
void SetComparison(Comparison c) { g_comparison = std::move(c); }
void SetPredicate(Predicate p) { g_predicate = std::move(p); }
// The body is empty because the conversion of the argument is what counts: a script function has
// to become a BoolAction before the call can happen.
void TakeBool(BoolAction) {}

class CallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One static per signature. It is what turns a script function into a callback of that
    // signature; registering the type with Delegate below does not replace it.
    DelegateTraits<void(int)>::factory = &ScriptCallbackFactory<void(int)>;
    DelegateTraits<bool(int)>::factory = &ScriptCallbackFactory<bool(int)>;
    DelegateTraits<int(int, int)>::factory = &ScriptCallbackFactory<int(int, int)>;
    BindingModule::Register(L);
    Module(L)
        .Delegate<void(int)>("IntAction")
        .Delegate<bool(int)>("Predicate_int")
        .Delegate<int(int, int)>("Comparison_int")
        .Delegate<void(bool)>("BoolAction")
        .Class<Clicker>("Clicker")
        .New()
        .Var("onClick", &Clicker::onClick)
        .Func("Fire", &Clicker::Fire)
        .Func("Count", &Clicker::Count)
        .End()
        .Library("Lists")
        .Func("Compare", &Compare)
        .Func("Holds", &Holds)
        .Func("SetComparison", &SetComparison)
        .Func("SetPredicate", &SetPredicate)
        .Func("TakeBool", &TakeBool)
        .End();
    // The script global and the fixture share one Clicker, so what a script assigns to
    // clicker.onClick is what clicker->Fire runs.
    Push(L, clicker);
    lua_setglobal(L, "clicker");
    state.DoString("log = {} function record(n) log[#log + 1] = n end");
  }
  void TearDown() override {
    // Script entries refer to values in the state, so they are dropped here, while the fixture's
    // state still exists.
    g_comparison = {};
    g_predicate = {};
  }

  State state;
  lua_State* L = state.lua();
  // Declared after state and so destroyed before it: the fixture's share of the callbacks goes
  // first.
  std::shared_ptr<Clicker> clicker = std::make_shared<Clicker>();
};

// Host entries have no delegate to compare, so two are equal only when they are the same Target.
// Copies and sums share their Targets, which is how a is found again in a chain built from it.
TEST(CallbackList, AddInvokeInOrderRemoveTheOrdinaryWay) {
  std::vector<int> calls;
  IntAction a = [&](int n) { calls.push_back(n); };
  IntAction b = [&](int n) { calls.push_back(-n); };
  IntAction c = [&](int n) { calls.push_back(10 * n); };
  IntAction chain = a + b + a;
  chain(2);
  EXPECT_EQ(calls, (std::vector<int>{2, -2, 2}));
  // In [a, b, a] the search starts at index 2 and goes down, so it matches at once and leaves [a,
  // b].
  EXPECT_TRUE(chain.Remove(a));  // the last occurrence
  calls.clear();
  chain(1);
  EXPECT_EQ(calls, (std::vector<int>{1, -1}));
  // A callback of several entries goes as a whole: its last run in the list.
  chain = a + b + c + a + b;
  // This a + b is a new list of the same Targets. In [a, b, c, a, b] the first start tried is 5 -
  // 2 = 3, which matches and leaves [a, b, c].
  EXPECT_TRUE(chain.Remove(a + b));
  calls.clear();
  chain(1);
  EXPECT_EQ(calls, (std::vector<int>{1, -1, 10}));
  EXPECT_FALSE(chain.Remove(b + a));  // not a run of the list
  // Here the list to remove is the list being searched. It is read to the end before m_list is
  // replaced, and as nothing remains, m_list becomes null.
  EXPECT_TRUE(chain.Remove(chain));
  EXPECT_TRUE(chain.empty());
  chain = a + b;
  EXPECT_FALSE(chain.Remove(IntAction([](int) {})));  // not in the list: unchanged
  EXPECT_EQ(chain.size(), 2u);
  EXPECT_FALSE(Predicate{}(3));  // empty: false and 0
  EXPECT_EQ(Comparison{}(1, 2), 0);
}

TEST_F(CallbackTest, PlusAndMinusOnCallbackObjects) {
  // An unset callback field reads as an empty callback object, not nil, so "+" works on it from
  // the start and takes a bare function as its other operand.
  state.DoString("clicker.onClick = clicker.onClick + record");
  clicker->Fire(4);
  EXPECT_EQ(Eval<int>(state, "#log"), 1);
  EXPECT_EQ(Eval<int>(state, "log[1]"), 4);
  EXPECT_EQ(Eval<int>(state, "clicker.onClick.count"), 1);

  // The same function twice, removed once, leaves one entry.
  state.DoString("clicker.onClick = clicker.onClick + record clicker.onClick = clicker.onClick - record");
  EXPECT_EQ(clicker->Count(), 1u);
  state.DoString("clicker.onClick = clicker.onClick - record");
  EXPECT_EQ(clicker->Count(), 0u);
  state.DoString("clicker.onClick = clicker.onClick - record");  // nothing left: unchanged
  EXPECT_EQ(clicker->Count(), 0u);

  // A callback of several entries comes out whole: the last run of it.
  state.DoString(R"(
    log = {}
    function other(n) log[#log + 1] = -n end
    function third(n) log[#log + 1] = 10 * n end
    pair = IntAction(record) + IntAction(other)
    clicker.onClick = pair + IntAction(third) + pair
    clicker.onClick = clicker.onClick - pair
  )");
  clicker->Fire(1);
  // The list was [record, other, third, record, other]. Taking out the first run instead of the
  // last would have logged "10 1 -1".
  EXPECT_EQ(Eval<std::string>(state, "table.concat(log, ' ')"), "1 -1 10");
}

TEST_F(CallbackTest, ConstructorsWithAndWithoutSelf) {
  state.DoString(R"(
    obj = { name = 'me' }
    function obj.OnClick(self, n) log[#log + 1] = self.name .. n end
    clicker.onClick = IntAction(obj.OnClick, obj) + IntAction(record)
  )");
  // The self table goes ahead of the host's arguments: obj.OnClick receives (obj, 7) and record
  // receives (7).
  clicker->Fire(7);
  EXPECT_EQ(Eval<std::string>(state, "log[1]"), "me7");
  EXPECT_EQ(Eval<int>(state, "log[2]"), 7);
  // Removing by an equal callback (same function, same self table).
  state.DoString("clicker.onClick = clicker.onClick - IntAction(obj.OnClick, obj)");
  EXPECT_EQ(clicker->Count(), 1u);
  EXPECT_NE(ErrorOf(state, "IntAction(record, 5)").find("bad argument #2 to 'IntAction' (table expected, got number)"),
            std::string::npos);
}

// "+" and "-" reached through the metatable with no callback among the operands.
TEST_F(CallbackTest, ArithmeticWithoutACallbackIsAnArgumentError) {
  // The first body lends the callback metatable to a plain table, the others call the metamethods
  // directly. Even where one operand is a function, as in the last body, the error names argument
  // 1.
  for (const char* code : {
           "return setmetatable({}, getmetatable(IntAction(record))) - 1",
           "return getmetatable(IntAction(record)).__sub(1, 2)",
           "return getmetatable(IntAction(record)).__sub(nil, nil)",
           "return getmetatable(IntAction(record)).__add(1, 2)",
           "return getmetatable(IntAction(record)).__add({}, record)",
       }) {
    // pcall runs inside the script, so the message comes back as an ordinary second result and not
    // as a host exception.
    const std::string error = Eval<std::string>(state, std::string("select(2, pcall(function() ") + code + " end))");
    EXPECT_NE(error.find("bad argument #1 to "), std::string::npos) << code << ": " << error;
    EXPECT_NE(error.find("(IntAction expected, got "), std::string::npos) << code << ": " << error;
  }
}

TEST_F(CallbackTest, NilGivesTheCallbackForNone) {
  EXPECT_EQ(Eval<int>(state, "IntAction(nil).count"), 0);
  EXPECT_EQ(Eval<int>(state, "IntAction(nil, {}).count"), 0);
  // The self argument is checked even when there is no function to call with it.
  EXPECT_NE(ErrorOf(state, "IntAction(nil, 5)").find("bad argument #2 to 'IntAction' (table expected, got number)"),
            std::string::npos);
  EXPECT_NE(ErrorOf(state, "IntAction(5)").find("bad argument #1 to 'IntAction' (function expected, got number)"),
            std::string::npos);
}

// Callback objects compare by the lists they hold, not by their userdata.
TEST_F(CallbackTest, CallbacksCompareByTheirLists) {
  state.DoString("clicker.onClick = IntAction(record) + IntAction(print)");
  EXPECT_TRUE(Eval<bool>(state, "clicker.onClick == clicker.onClick"));
  // Reading the field twice gives two userdata, so "==" has to look at the lists to find them
  // equal.
  EXPECT_TRUE(Eval<bool>(state, "rawequal(clicker.onClick, clicker.onClick) == false"));
  EXPECT_TRUE(Eval<bool>(state, "IntAction(record) == IntAction(record)"));
  EXPECT_TRUE(Eval<bool>(state, "clicker.onClick == IntAction(record) + IntAction(print)"));
  // Order counts: the same two entries the other way round make a different list.
  EXPECT_FALSE(Eval<bool>(state, "clicker.onClick == IntAction(print) + IntAction(record)"));
  // A self table is part of an entry's identity, even an empty one.
  EXPECT_FALSE(Eval<bool>(state, "IntAction(record) == IntAction(record, {})"));
  EXPECT_FALSE(Eval<bool>(state, "IntAction(record) == Predicate_int(record)"));
}

// A script error inside a callback that a host function runs comes back to the calling
// script as the callback raised it: one position, one traceback, a table unchanged.
TEST_F(CallbackTest, ErrorsThroughHostFunctionsArriveOnce) {
  state.DoString("Lists.SetComparison(function() error('inner') end)");
  // The error leaves the comparison as a ScriptError, passes through the host's Compare and is
  // raised again in the script. A second position would appear in front of the first if it were
  // added on the way.
  EXPECT_EQ(Eval<std::string>(state, "select(2, pcall(Lists.Compare, 1, 2))"), "DoString:1: inner");
  const std::string error = ErrorOf(state, "Lists.Compare(1, 2)");
  // rfind with position 0 is a "starts with" test. On the next line the first and the last
  // traceback header must be at the same place, so there is just one.
  EXPECT_EQ(error.rfind("DoString:1: inner\nstack traceback:", 0), 0u) << error;
  EXPECT_EQ(error.find("stack traceback:", 1), error.rfind("stack traceback:")) << error;
  state.DoString("Lists.SetComparison(function() error({ code = 7 }) end)");
  // The raised table itself travels with the exception, so the script can still read its fields.
  EXPECT_EQ(Eval<int>(state, "select(2, pcall(Lists.Compare, 1, 2)).code"), 7);
  // Host errors keep their own position.
  EXPECT_EQ(Eval<std::string>(state, "select(2, pcall(Lists.TakeBool, record))"), "Delegate BoolAction not register");
}

TEST_F(CallbackTest, OneScriptDelegatePerFunctionAndSelf) {
  state.DoString("a = IntAction(record) b = IntAction(record) s = {} c = IntAction(record, s)");
  lua_getglobal(L, "a");
  IntAction a = Traits<IntAction>::Get(L, -1);
  lua_getglobal(L, "b");
  IntAction b = Traits<IntAction>::Get(L, -1);
  lua_getglobal(L, "c");
  IntAction c = Traits<IntAction>::Get(L, -1);
  // The host copies hold their own share of the lists, so the stack values are no longer needed.
  lua_pop(L, 3);
  ASSERT_NE(a.script(), nullptr);
  // Two constructor calls with the same function get the same delegate from the state's cache,
  // while the self table s makes c a different one.
  EXPECT_EQ(a.script(), b.script());
  EXPECT_NE(a.script(), c.script());
  IntAction chain = a + b;
  EXPECT_TRUE(chain.Remove(b));  // the first matching entry goes
  EXPECT_EQ(chain.size(), 1u);
}

TEST_F(CallbackTest, TheCacheDoesNotKeepDelegatesAlive) {
  state.DoString("function lonely(n) end");
  lua_getglobal(L, "lonely");
  FunctionRef fn = FunctionRef::FromStack(L, -1);
  lua_pop(L, 1);
  // The address of the factory static tells signatures apart in the cache; the identities of the
  // function and of the self table, nullptr for none, complete the key.
  const void* key = &DelegateTraits<void(int)>::factory;
  {
    IntAction cb = DelegateTraits<void(int)>::Create(L, fn, {});
    EXPECT_EQ(state.FindDelegate(key, fn.identity(), nullptr), cb.script());
  }
  // cb was the delegate's last owner. fn still keeps the Lua function alive, so the lookup comes
  // back empty because the delegate is gone, not because the function was collected.
  EXPECT_EQ(state.FindDelegate(key, fn.identity(), nullptr), nullptr);
}

TEST_F(CallbackTest, ResultsAreCheckedAndTruncated) {
  struct Case {
    const char* body;
    int expected;
  };
  // Fractions are cut towards zero: -2.9 gives -2, where rounding down would give -3.
  for (const Case& c : {Case{"return 2.9", 2}, Case{"return -2.9", -2}, Case{"return a - b", -1}}) {
    state.DoString(std::string("Lists.SetComparison(function(a, b) ") + c.body + " end)");
    EXPECT_EQ(g_comparison(1, 2), c.expected) << c.body;
  }
  state.DoString("Lists.SetPredicate(function(n) return n > 2 end)");
  EXPECT_TRUE(g_predicate(3));
  EXPECT_FALSE(g_predicate(1));
  // A string counts as true in Lua, but a result is checked by type and not by truthiness, so it
  // is refused as a bool.
  state.DoString("Lists.SetPredicate(function(n) return 'yes' end)");
  EXPECT_THROW(g_predicate(1), ScriptError);
  state.DoString("Lists.SetPredicate(nil)");
  EXPECT_FALSE(g_predicate(1));  // none: the do-nothing callback
}

TEST_F(CallbackTest, ScriptErrorInsideACallbackReachesTheInvoker) {
  state.DoString("Lists.SetPredicate(function(n) error('predicate broke') end)");
  try {
    g_predicate(1);
    FAIL() << "no exception";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("predicate broke"), std::string::npos);
  }
  // A failed call has to leave the stack as it found it, here empty.
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CallbackTest, AScriptEntryMayDropItsOwnCallbackWhileItRuns) {
  // A lone script entry runs without a counted snapshot: under ASan this shows that nothing
  // freed is read once the script has dropped the callback's last holder.
  state.DoString(R"(
    clicker.onClick = function(n) clicker.onClick = nil collectgarbage() record(n) end
    clicker:Fire(5)
    Lists.SetPredicate(function(n) Lists.SetPredicate(nil) collectgarbage() return n > 2 end)
  )");
  // record runs after the drop and a full collection, so the logged 5 proves that the function and
  // its argument lasted to the end of the call.
  EXPECT_EQ(Eval<int>(state, "log[1]"), 5);
  EXPECT_EQ(clicker->Count(), 0u);
  // The function empties g_predicate during this very call, and its result, 3 > 2, still reaches
  // the caller.
  EXPECT_TRUE(g_predicate(3));
  EXPECT_TRUE(g_predicate.empty());
}

TEST_F(CallbackTest, UnregisteredTypeIsAnError) {
  // The type is registered, so its constructor exists; the error comes from making the callback,
  // in the constructor as well as for an argument.
  EXPECT_NE(ErrorOf(state, "BoolAction(record)").find("Delegate BoolAction not register"), std::string::npos);
  EXPECT_NE(ErrorOf(state, "Lists.TakeBool(record)").find("Delegate BoolAction not register"),
            std::string::npos);
}

TEST_F(CallbackTest, RemovedDelegatesAreReleasedThroughTheQueue) {
  // The collection is needed: temporary callback userdata left by the constructor and the
  // operators hold shares of the delegate until they are finalised.
  state.DoString("clicker.onClick = IntAction(record) clicker.onClick = clicker.onClick - record collectgarbage()");
  EXPECT_EQ(clicker->Count(), 0u);
  // A dropped delegate does not free its registry references on the spot; they wait in the state's
  // queue until ProcessReleases runs.
  EXPECT_GT(state.queued_releases(), 0u);
  state.ProcessReleases();
  EXPECT_EQ(state.queued_releases(), 0u);
}

TEST_F(CallbackTest, CallbacksOfAClosedStateDoNothing) {
  state.DoString("clicker.onClick = IntAction(record)");
  IntAction kept = clicker->onClick;
  state.Close();
  ScopedLogCapture capture;
  // The copy still has its entry, but the function reference died with the state: the call runs no
  // script, logs one error and does not throw.
  kept(1);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
}


// A sort that pushes each value once gives what comparing by ordinary calls gives: the order
// (ties kept), or the same error with the values untouched and the stack as it was.
TEST_F(CallbackTest, SortingWithValuesPushedOnceMatchesOrdinaryCalls) {
  state.DoString("keyed = {div = 10}");
  lua_getglobal(L, "keyed");
  const TableRef self = TableRef::FromStack(L, -1);
  lua_pop(L, 1);
  struct Case {
    const char* fn;
    bool with_self;
  };
  // In turn: a comparison with ties, one that needs a self table, one that raises partway and one
  // whose result is not a number. By last digit 35, 15, 5 and 25 tie and must stay in that order.
  const Case cases[] = {
      {"function(a, b) return a % 10 - b % 10 end", false},
      {"function(self, a, b) return math.floor(a / self.div) - math.floor(b / self.div) end", true},
      {"function(a, b) if a == 42 then error('no 42') end return a - b end", false},
      {"function(a, b) return 'less' end", false},
  };
  // 42 is among the values, and a sort compares each element at least once, so the third comparer
  // is sure to raise.
  const std::vector<int> values = {35, 42, 7, 15, 27, 5, 40, 12, 17, 33, 2, 25};
  for (const Case& c : cases) {
    state.DoString(std::string("cmp = ") + c.fn);
    const ScriptDelegate compare(state.GetFunction("cmp"), c.with_self ? self : TableRef{});
    std::vector<int> want = values;
    std::string want_error;
    try {
      // The yardstick: one ordinary call per comparison, where a negative result puts a before b.
      std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return compare.Invoke<int>(a, b) < 0; });
    } catch (const ScriptError& e) {
      want_error = e.what();
      // The throw may leave want half sorted, so it is put back by hand; got receives no such help
      // and has to be untouched.
      want = values;
    }
    std::vector<int> got = values;
    std::string error;
    const int top = lua_gettop(L);
    try {
      EXPECT_TRUE(StableSortByScript(got, compare));
    } catch (const ScriptError& e) {
      error = e.what();
    }
    EXPECT_EQ(got, want) << c.fn;
    // Both texts stay empty when the sort succeeds; otherwise the whole text must agree, traceback
    // included.
    EXPECT_EQ(error, want_error) << c.fn;
    EXPECT_EQ(lua_gettop(L), top) << c.fn;
  }
}

}  // namespace
}  // namespace engine::lua
