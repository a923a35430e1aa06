// Tests of host objects on the script side: identity, equality, destroyed objects, classes
// picked by dynamic type and plain records.
#include "engine/lua/HostObject.h"

#include <gtest/gtest.h>

#include "engine/lua/BindingModule.h"
#include "engine/lua/KeptObjects.h"
#include "engine/lua/LuaTesting.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

struct Node : engine::Object {
  explicit Node(std::string name) : Object(std::move(name)) {}
  ~Node() override { MarkDestroyed(); }
  void Destroy() { MarkDestroyed(); }
  virtual std::string Kind() const { return "node"; }
};

struct Button : Node {
  using Node::Node;
  std::string Kind() const override { return "button"; }
  std::string Press() const { return "pressed " + name(); }
};

// Never bound: pushed as the nearest bound class.
struct IconButton : Button {
  using Button::Button;
};
struct BigIconButton : IconButton {
  using IconButton::IconButton;
  std::string Size() const { return "big"; }
};

struct Item {
  int count = 0;
};

bool IsNone(Node* node) { return node == nullptr; }
std::string NameOf(engine::Handle<Node> node) { return node ? node->name() : "none"; }
engine::Handle<Node> g_kept;
engine::Handle<Node> Kept() { return g_kept; }
Node* Same(Node* node) { return node; }
std::shared_ptr<Item> g_item = std::make_shared<Item>();
std::shared_ptr<Item> SharedItem() { return g_item; }
Item CopyItem() { return *g_item; }
int CountOf(const Item& item) { return item.count; }

class HostObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindingModule::Register(L);
    Module(L)
        .Class<Node>("Node")
        .Func("Kind", &Node::Kind)
        .End()
        .Class<Button, Node>("Button")
        .Func("Press", &Button::Press)
        .Func("GetInstanceID", &engine::Object::GetInstanceID)  // a base never registered
        .End()
        .Class<Item>("Item")
        .Var("count", &Item::count)
        .End()
        .Library("Host")
        .Func("IsNone", &IsNone)
        .Func("NameOf", &NameOf)
        .Func("Kept", &Kept)
        .Func("Same", &Same)
        .Func("SharedItem", &SharedItem)
        .Func("CopyItem", &CopyItem)
        .Func("CountOf", &CountOf)
        .End();
  }

  void Set(const char* name, Node* node) {
    Push(L, node);
    lua_setglobal(L, name);
  }

  State state;
  lua_State* L = state.lua();
};

TEST_F(HostObjectTest, OneUserdataPerLiveObject) {
  Node a("a");
  Set("a1", &a);
  Set("a2", &a);
  EXPECT_TRUE(Eval<bool>(state, "rawequal(a1, a2)"));
  EXPECT_TRUE(Eval<bool>(state, "rawequal(Host.Same(a1), a1)"));
  EXPECT_EQ(Eval<std::string>(state, "tostring(a1)"), "a (Node)");
}

TEST_F(HostObjectTest, EqualityFollowsEngineObjectEquality) {
  Node a("a"), b("b");
  Button c("c");
  Set("a", &a);
  Set("b", &b);
  Set("c", &c);
  EXPECT_FALSE(Eval<bool>(state, "a == b"));
  EXPECT_FALSE(Eval<bool>(state, "a == c"));  // two classes, one shared "__eq"
  a.Destroy();
  b.Destroy();
  EXPECT_TRUE(Eval<bool>(state, "a == b"));  // two destroyed objects both read as none
  EXPECT_FALSE(Eval<bool>(state, "a == c"));
}

TEST_F(HostObjectTest, DestroyedObjectsReadAsNone) {
  Node a("a");
  Set("a", &a);
  EXPECT_FALSE(Eval<bool>(state, "Host.IsNone(a)"));
  EXPECT_FALSE(Eval<bool>(state, "Binding.IsNull(a)"));
  a.Destroy();
  EXPECT_TRUE(Eval<bool>(state, "Host.IsNone(a)"));
  EXPECT_TRUE(Eval<bool>(state, "Host.Same(a) == nil"));
  EXPECT_TRUE(Eval<bool>(state, "Binding.IsNull(a)"));
  EXPECT_TRUE(Eval<bool>(state, "Binding.IsNull(nil)"));
  EXPECT_FALSE(Eval<bool>(state, "a == nil"));  // Lua 5.1 never asks "__eq" here
  EXPECT_EQ(Eval<std::string>(state, "tostring(a)"), "null");
  EXPECT_NE(ErrorOf(state, "a:Kind()").find("attempt to index Kind on a nil value"), std::string::npos);
}

TEST_F(HostObjectTest, HandlesBothWays) {
  Node a("handled");
  g_kept = &a;
  EXPECT_EQ(Eval<std::string>(state, "Host.NameOf(Host.Kept())"), "handled");
  a.Destroy();
  EXPECT_TRUE(Eval<bool>(state, "Host.Kept() == nil"));
  EXPECT_EQ(Eval<std::string>(state, "Host.NameOf(nil)"), "none");
  g_kept = nullptr;
}

TEST_F(HostObjectTest, TheMostDerivedRegisteredClassIsUsed) {
  Button button("ok");
  Set("b", &button);  // pushed as a Node*
  EXPECT_EQ(Eval<std::string>(state, "b:Press()"), "pressed ok");
  EXPECT_EQ(Eval<std::string>(state, "b:Kind()"), "button");
  EXPECT_EQ(Eval<std::string>(state, "tostring(b)"), "ok (Button)");
  EXPECT_EQ(Eval<int>(state, "b:GetInstanceID()"), button.GetInstanceID());
}

TEST_F(HostObjectTest, AnUnboundTypeTakesItsNearestBoundBase) {
  IconButton icon("star");
  BigIconButton big("moon");
  Set("icon", &icon);  // pushed as a Node*, its type has no binding
  EXPECT_EQ(Eval<std::string>(state, "icon:Press()"), "pressed star");
  EXPECT_EQ(Eval<std::string>(state, "tostring(icon)"), "star (Button)");
  // A class bound later is found for objects pushed after it.
  Module(L).Class<BigIconButton, Button>("BigIconButton").Func("Size", &BigIconButton::Size).End();
  Set("big", &big);
  EXPECT_EQ(Eval<std::string>(state, "big:Size() .. ' ' .. big:Press()"), "big pressed moon");
}

TEST_F(HostObjectTest, ANewObjectAtAFreedAddressGetsANewUserdata) {
  auto first = std::make_unique<Node>("first");
  Node* address = first.get();
  Set("old", address);
  first.reset();
  auto second = std::make_unique<Node>("second");
  Set("new", second.get());
  EXPECT_FALSE(Eval<bool>(state, "rawequal(old, new)"));
  EXPECT_TRUE(Eval<bool>(state, "Binding.IsNull(old)"));
  EXPECT_EQ(Eval<std::string>(state, "tostring(new)"), "second (Node)");
  (void)address;
}

// A kept reference must push exactly what the ordinary push gives, and give way whenever that
// would differ: the object destroyed or replaced at its address, another script state.
TEST_F(HostObjectTest, KeptObjectsPushTheUserdataOfTheOrdinaryPush) {
  KeptObjects kept;
  auto keptIs = [&](const char* global, Node* node) {
    Push(L, kept.Of(L, node, ClassOf<Node>()));
    lua_getglobal(L, global);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
  };
  auto first = std::make_unique<Node>("first");
  Node b("b");
  Push(L, kept.Of(L, first.get(), ClassOf<Node>()));
  lua_setglobal(L, "kept");
  state.DoString("collectgarbage() collectgarbage()");   // the kept one stays the object's
  Set("a", first.get());
  Set("b", &b);
  EXPECT_TRUE(keptIs("a", first.get()));
  EXPECT_TRUE(Eval<bool>(state, "rawequal(kept, a)"));
  EXPECT_TRUE(keptIs("b", &b));
  EXPECT_EQ(kept.size(), 2u);

  b.Destroy();   // a destroyed object pushes nil
  EXPECT_TRUE(keptIs("none", &b));
  first.reset();   // a new object, perhaps at the same address: its own userdata
  auto second = std::make_unique<Node>("second");
  Set("second", second.get());
  EXPECT_TRUE(keptIs("second", second.get()));
  EXPECT_EQ(kept.size(), 1u);   // the gone ones were let go on the way

  // A new script state: a userdata of its own, never the old state's reference.
  State other;
  Module(other.lua()).Class<Node>("Node").End();
  Push(other.lua(), second.get());
  lua_setglobal(other.lua(), "second");
  Push(other.lua(), kept.Of(other.lua(), second.get(), ClassOf<Node>()));
  lua_getglobal(other.lua(), "second");
  EXPECT_TRUE(lua_rawequal(other.lua(), -1, -2));
  lua_pop(other.lua(), 2);

  kept.Retain([](engine::Object*) { return false; });
  EXPECT_EQ(kept.size(), 0u);
}

TEST_F(HostObjectTest, PlainRecordsSharedOrCopied) {
  g_item->count = 1;
  state.DoString("s = Host.SharedItem() s.count = 5 c = Host.CopyItem() c.count = 9");
  EXPECT_EQ(g_item->count, 5);  // shared: the host sees the write
  EXPECT_TRUE(Eval<bool>(state, "rawequal(s, Host.SharedItem())"));
  EXPECT_EQ(Eval<int>(state, "Host.CountOf(c)"), 9);  // the copy kept its own
  EXPECT_EQ(g_item->count, 5);
  EXPECT_NE(ErrorOf(state, "Host.CountOf(nil)").find("bad argument #1 to 'CountOf' (Item expected, got nil)"),
            std::string::npos);
  state.DoString("s = nil c = nil collectgarbage()");
  EXPECT_EQ(g_item.use_count(), 1);
}

}  // namespace
}  // namespace engine::lua
