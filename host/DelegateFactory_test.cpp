// Tests of the delegate bridge: no-ops, sharing, removal, self tables, results and the
// registry, through real script functions.
#include "scripting/DelegateFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/DelegateRows.h"
#include "host/ScriptHostFixture.h"

namespace {

using engine::lua::FunctionRef;
using engine::lua::TableRef;
using scripting::TypedCallback;

// Makes C++ callbacks from Lua functions with DelegateFactory, calls them, and checks both the
// results and what the scripts recorded. The fixture's Lua functions write to one global table,
// calls, which the tests read back through Eval. Chains are built with + and += and taken apart
// with RemoveDelegate, from C++ and from script. Unlisted has a signature but no row in
// DelegateRows, so it stands for a type the registry does not know.
struct Unlisted {
  using Signature = void();
};

class DelegateFactoryTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    // Init comes first because the script below needs a state to run in, and binding that state is
    // what registers the rows.
    LuaStateMgr::Instance().Init();
    // Note joins its arguments into one entry, so Note(1, true) records "1,true". It counts with
    // select('#', ...) so that nil arguments are included. Count and Other record one letter each,
    // which makes the call order of a chain readable.
    LuaStateMgr::Instance().DoString(R"lua(
      calls = {}
      function Note(...)
        local parts = {}
        for i = 1, select('#', ...) do parts[i] = tostring((select(i, ...))) end
        calls[#calls + 1] = table.concat(parts, ',')
      end
      function Count() calls[#calls + 1] = 'f' end
      function Other() calls[#calls + 1] = 'g' end
      function Ret(x) return x end
      function NoBool() return 1 end
      owner = {name = 'owner'}
      function WithSelf(self, a, b) calls[#calls + 1] = self.name .. ':' .. a .. ':' .. tostring(b) end
    )lua");
  }
  FunctionRef Fn(const char* name) { return LuaStateMgr::Instance().GetFunction(name); }
  // The reference is taken while the global is still on the stack, and the pop then balances
  // lua_getglobal.
  TableRef Table(const char* name) {
    lua_State* L = state().lua();
    lua_getglobal(L, name);
    TableRef t = TableRef::FromStack(L, -1);
    lua_pop(L, 1);
    return t;
  }
  int Calls() { return Eval<int>("#calls"); }
};

// The 31 rows in registry order, written out here apart from the registry's own list.
TEST_F(DelegateFactoryTest, RegistryHoldsTheRowsInOrder) {
  using BSA = std::shared_ptr<BattleSkillAction>;
  using BSW = std::shared_ptr<BattleSkillWeapon>;
  using TPP = std::shared_ptr<Pelkar::UI::TweenPathParagraph>;
  // Order counts as much as content here: a row added to or moved in DelegateRows must be changed
  // in this list too.
  const std::vector<std::type_index> rows = {
      typeid(System::Action), typeid(engine::EventAction), typeid(System::Predicate<int>),
      typeid(System::Action1<int>), typeid(System::Comparison<int>), typeid(System::Func1<int, int>),
      typeid(System::Action1<std::shared_ptr<engine::AsyncOperation>>), typeid(engine::AdvertisingIdCallback),
      typeid(engine::LowMemoryCallback), typeid(engine::LogCallback), typeid(System::Action1<bool>),
      typeid(System::Func0<bool>), typeid(engine::CameraCallback), typeid(engine::RecyclingScrollView::OnItemRebuild),
      typeid(engine::ReapplyDrivenLayout), typeid(engine::AudioSampleReader), typeid(engine::AudioPositionCallback),
      typeid(Pelkar::UI::Tweener::OnFinish), typeid(Pelkar::UI::OnCanvasGroupAlphaChged),
      typeid(BezierWalker::OnBezierWalkerFini), typeid(System::Predicate<BSA>), typeid(System::Action1<BSA>),
      typeid(System::Comparison<BSA>), typeid(System::Predicate<BSW>), typeid(System::Action1<BSW>),
      typeid(System::Comparison<BSW>), typeid(Pelkar::UI::TweenPath::OnTweenPathFinish),
      typeid(System::Predicate<TPP>), typeid(System::Action1<TPP>), typeid(System::Comparison<TPP>),
      typeid(System::Action1<engine::PlayableDirector*>)};
  ASSERT_EQ(rows.size(), 31u);
  EXPECT_EQ(DelegateFactory::Types(), rows);
  // Rows count from 1 and the vector from 0, so rows[15], AudioSampleReader, must report row 16.
  for (size_t i = 0; i < rows.size(); ++i) {
    const DelegateFactory::Entry* entry = DelegateFactory::Find(rows[i]);
    ASSERT_NE(entry, nullptr) << i + 1;
    EXPECT_EQ(entry->row, static_cast<int>(i + 1));
    EXPECT_NE(entry->check, nullptr) << i + 1;
    EXPECT_NE(entry->push, nullptr) << i + 1;
  }
  // Binding happens for every new state, so a repeated registration must leave the list at 31
  // entries and not append a second set.
  DelegateFactory::Register<DelegateRows>();  // the same again
  EXPECT_EQ(DelegateFactory::Types(), rows);
}

// Row 16: the samples reach the script as an array object over the host's block.
TEST_F(DelegateFactoryTest, AnArrayOfFloatsWritesThroughToTheHost) {
  // Fill adds each index, counted from 0, to its element: 0.5 becomes 0.5, 1.5 and 2.5. These
  // values are exact in a float, so plain equality is enough below.
  LuaStateMgr::Instance().DoString("function Fill(data) for i = 0, data.Length - 1 do data[i] = data[i] + i end end");
  auto fill = DelegateFactory::CreateDelegate<engine::AudioSampleReader>(Fn("Fill"));
  engine::FloatArray samples{std::make_shared<std::vector<float>>(std::vector<float>{0.5f, 0.5f, 0.5f})};
  fill(samples);
  // Read from the test's own block, so a script that worked on a copy would leave 0.5 three times
  // and fail.
  EXPECT_EQ(*samples.block, (std::vector<float>{0.5f, 1.5f, 2.5f}));
}

TEST_F(DelegateFactoryTest, NoneGivesTheSharedNoOp) {
  // An empty function reference still gives a callback that can be called. It returns the zero
  // value of its result type: false for the predicate, 0 for the comparison.
  auto action = DelegateFactory::CreateDelegate<System::Action>({});
  auto predicate = DelegateFactory::CreateDelegate<System::Predicate<int>>({});
  auto comparison = DelegateFactory::CreateDelegate<System::Comparison<int>>({});
  action();
  EXPECT_FALSE(predicate(3));
  EXPECT_EQ(comparison(1, 2), 0);
  // The no-op counts as an entry, so this callback is not empty.
  EXPECT_EQ(action.size(), 1u);
  EXPECT_EQ(Calls(), 0);
}

TEST_F(DelegateFactoryTest, OneScriptDelegatePerFunctionAndType) {
  auto first = DelegateFactory::CreateDelegate<System::Action>(Fn("Count"));
  auto second = DelegateFactory::CreateDelegate<System::Action>(Fn("Count"));
  // Checked first, because two null scripts would compare equal on the next line and prove
  // nothing.
  ASSERT_NE(first.script(0), nullptr);
  EXPECT_EQ(first.script(0), second.script(0));
  // Another type of the same signature keeps its own.
  auto done = DelegateFactory::CreateDelegate<Pelkar::UI::Tweener::OnFinish>(Fn("Count"));
  EXPECT_NE(done.script(0), first.script(0));
  // With a self table it is another pair.
  auto with_self = DelegateFactory::CreateDelegate<System::Action>(Fn("Count"), Table("owner"));
  EXPECT_NE(with_self.script(0), first.script(0));
}

TEST_F(DelegateFactoryTest, AddTwiceRemoveOnceLeavesOneEntry) {
  auto chain = DelegateFactory::CreateDelegate<System::Action>(Fn("Count"));
  chain += DelegateFactory::CreateDelegate<System::Action>(Fn("Other"));
  chain += DelegateFactory::CreateDelegate<System::Action>(Fn("Count"));
  // The chain is Count, Other, Count. Removal takes the first match, so the call records "g f";
  // taking the last match would give "f g".
  chain = DelegateFactory::RemoveDelegate(chain, Fn("Count"));
  ASSERT_EQ(chain.size(), 2u);
  chain();
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ' ')"), "g f");

  // By callback: the first equal entry only.
  auto count = DelegateFactory::CreateDelegate<System::Action>(Fn("Count"));
  // This callback was made separately but shares the cached script delegate, so it equals the
  // Count entry still in the chain.
  chain = DelegateFactory::RemoveDelegate(chain, count);
  ASSERT_EQ(chain.size(), 1u);
  chain = DelegateFactory::RemoveDelegate(chain, Fn("Count"));  // not there: unchanged
  EXPECT_EQ(chain.size(), 1u);
}

TEST_F(DelegateFactoryTest, PlainHostCallbacksAreRemovedTheOrdinaryWay) {
  int host_calls = 0;
  TypedCallback<System::Action> host = [&] { ++host_calls; };
  // Same body, but a separate entry: removal goes by identity and not by what the lambda does.
  TypedCallback<System::Action> look_alike = [&] { ++host_calls; };
  auto chain = DelegateFactory::CreateDelegate<System::Action>(Fn("Count")) + host;
  chain = DelegateFactory::RemoveDelegate(chain, look_alike);  // another entry: stays
  EXPECT_EQ(chain.size(), 2u);
  chain = DelegateFactory::RemoveDelegate(chain, host);
  ASSERT_EQ(chain.size(), 1u);
  chain();
  EXPECT_EQ(host_calls, 0);
  EXPECT_EQ(Calls(), 1);

  // A host callback of several entries goes as a whole.
  TypedCallback<System::Action> pair = host + look_alike;
  // Five entries: host, look_alike, Count, host, look_alike. Removing pair takes one adjacent run
  // of two. The three left hold two host entries, so host_calls goes from 0 to 2 and Calls() from
  // 1 to 2.
  chain = pair + DelegateFactory::CreateDelegate<System::Action>(Fn("Count")) + pair;
  chain = DelegateFactory::RemoveDelegate(chain, pair);
  ASSERT_EQ(chain.size(), 3u);
  chain();
  EXPECT_EQ(host_calls, 2);
  EXPECT_EQ(Calls(), 2);
}

TEST_F(DelegateFactoryTest, SelfComesFirstThenTheArgumentsInOrder) {
  auto each = DelegateFactory::CreateDelegate<engine::AdvertisingIdCallback>(Fn("WithSelf"), Table("owner"));
  // WithSelf names only two parameters after self, and Lua drops the surplus third argument.
  each("id-7", true, "");
  EXPECT_EQ(Eval<std::string>("calls[1]"), "owner:id-7:true");
  auto plain = DelegateFactory::CreateDelegate<engine::LogCallback>(Fn("Note"));
  plain("text", "trace", engine::LogType::Warning);
  // The enum arrives as a value whose tostring is its name. The index is 2 because the call above
  // already filled calls[1].
  EXPECT_EQ(Eval<std::string>("calls[2]"), "text,trace,Warning");
}

TEST_F(DelegateFactoryTest, ResultsAreReadByType) {
  struct Case {
    const char* code;
    int expected;
  };
  // The fraction is cut toward zero: -2.9 gives -2, where rounding down would give -3.
  for (const Case& c : {Case{"2.9", 2}, Case{"-2.9", -2}, Case{"7", 7}}) {
    // Each round defines a new function object, so the delegate cached for the previous Fixed is
    // not the one fetched.
    LuaStateMgr::Instance().DoString(std::string("function Fixed() return ") + c.code + " end");
    auto cmp = DelegateFactory::CreateDelegate<System::Comparison<int>>(Fn("Fixed"));
    EXPECT_EQ(cmp(0, 0), c.expected) << c.code;
  }
  auto func = DelegateFactory::CreateDelegate<System::Func1<int, int>>(Fn("Ret"));
  EXPECT_EQ(func(5), 5);
  auto predicate = DelegateFactory::CreateDelegate<System::Predicate<int>>(Fn("NoBool"));
  // Lua counts 1 as true in a condition, but a predicate's result must be a real boolean.
  EXPECT_THROW(predicate(1), engine::lua::ScriptError);
  // The call that threw must leave the stack empty too, or every failing callback would leave
  // values behind.
  EXPECT_EQ(lua_gettop(state().lua()), 0);
}

TEST_F(DelegateFactoryTest, AnUnregisteredTypeIsRefused) {
  try {
    // Count would fit this signature, so the refusal can only come from the missing row.
    DelegateFactory::CreateDelegate<Unlisted>(Fn("Count"));
    FAIL() << "made a callback of an unregistered type";
  } catch (const engine::lua::ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "Delegate Unlisted not register");
  }
}

TEST_F(DelegateFactoryTest, RemovalReleasesThroughTheQueue) {
  FunctionRef note = Fn("Note");
  auto chain = DelegateFactory::CreateDelegate<System::Action1<int>>(note);
  const long held = note.use_count();  // the test's count and the delegate's
  // No other callback shares this script delegate, so it dies with the chain's only entry and
  // queues its function for release.
  chain = DelegateFactory::RemoveDelegate(chain, note);
  EXPECT_TRUE(chain.empty());
  EXPECT_EQ(state().queued_releases(), 1u);  // the delegate's function; no self table
  EXPECT_EQ(note.use_count(), held);         // queued, not yet freed
  // Update drains the queue. GameMain calls it last in its frame step, so a dropped reference
  // lives until then.
  LuaStateMgr::Instance().Update();
  EXPECT_EQ(state().queued_releases(), 0u);
  EXPECT_EQ(note.use_count(), held - 1);
}

TEST_F(DelegateFactoryTest, ScriptsMakeAddAndSubtractCallbacks) {
  // Adding a bare function to a callback works as well: b holds Note, Count, Note, and subtracting
  // Note takes out one of the two.
  LuaStateMgr::Instance().DoString(R"lua(
    local a = System.Action_int(Note)
    local b = a + Count
    b = b + Note
    assert(b.count == 3)
    b = b - Note
    assert(b.count == 2)
    chain = b
    withSelf = Engine.Application.AdvertisingIdCallback(WithSelf, owner)
  )lua");
  lua_State* L = state().lua();
  lua_getglobal(L, "withSelf");
  auto with_self = engine::lua::Traits<TypedCallback<engine::AdvertisingIdCallback>>::Get(L, -1);
  lua_pop(L, 1);
  with_self("x", false, "");
  EXPECT_EQ(Eval<std::string>("calls[1]"), "owner:x:false");
  // The second argument is the place of the self table, so a number there is refused when the
  // callback is made, not when it is called.
  EXPECT_NE(engine::lua::testing::ErrorOf(state(), "System.Action_int(Note, 5)").find("table expected, got number"),
            std::string::npos);
}

}  // namespace
