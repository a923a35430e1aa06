// Tests of the component that owns an object's script function references.
#include "scripting/LuaFunctionHandler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "scripting/ScriptStateFixture.h"

namespace {

class LuaFunctionHandlerTest : public ScriptStateFixture {
 protected:
  void SetUp() override {
    ScriptStateFixture::SetUp();
    LuaStateMgr::Instance().Init();
    LuaStateMgr::Instance().DoString("function A() end function B() end function C() end");
  }
  engine::lua::FunctionRef Get(const char* name) { return LuaStateMgr::Instance().GetFunction(name); }
};

TEST_F(LuaFunctionHandlerTest, KeepsOneInTheSlotAndTheRestInTheList) {
  auto* handler = engine::GameObject::Create("Button")->AddComponent<LuaFunctionHandler>();
  handler->AddFunction({});
  EXPECT_FALSE(handler->func().alive());
  EXPECT_EQ(handler->funcList(), nullptr);

  engine::lua::FunctionRef a = Get("A"), b = Get("B"), c = Get("C");
  handler->AddFunction(a);
  EXPECT_EQ(handler->funcList(), nullptr);
  handler->AddFunction(b);
  handler->AddFunction(c);
  EXPECT_TRUE(handler->func() == a);
  ASSERT_NE(handler->funcList(), nullptr);
  ASSERT_EQ(handler->funcList()->size(), 2u);
  EXPECT_TRUE((*handler->funcList())[0] == b);
  EXPECT_TRUE((*handler->funcList())[1] == c);
}

TEST_F(LuaFunctionHandlerTest, DestroyingTheObjectReleasesEachReferenceOnce) {
  engine::GameObject* go = engine::GameObject::Create("Button");
  auto* handler = go->AddComponent<LuaFunctionHandler>();
  engine::lua::FunctionRef a = Get("A"), b = Get("B"), c = Get("C");
  for (const auto* f : {&a, &b, &c}) handler->AddFunction(*f);
  for (const auto* f : {&a, &b, &c}) EXPECT_EQ(f->use_count(), 2);

  engine::Object::Destroy(go);
  Step();
  for (const auto* f : {&a, &b, &c}) {
    EXPECT_EQ(f->use_count(), 1);  // only the test's own count is left
    EXPECT_TRUE(f->alive());
  }
}

TEST_F(LuaFunctionHandlerTest, DisposeEmptiesAndCollectsAgain) {
  auto* handler = engine::GameObject::Create("Button")->AddComponent<LuaFunctionHandler>();
  engine::lua::FunctionRef a = Get("A"), b = Get("B");
  handler->AddFunction(a);
  handler->AddFunction(b);
  handler->DisposeFunction();
  EXPECT_FALSE(handler->func().alive());
  EXPECT_EQ(handler->funcList(), nullptr);
  EXPECT_EQ(a.use_count(), 1);
  handler->AddFunction(b);
  EXPECT_TRUE(handler->func() == b);

  // References of a disposed state are dead: the slot takes the next one without a fuss.
  LuaStateMgr::Instance().Init();
  LuaStateMgr::Instance().DoString("function D() end");
  handler->AddFunction(Get("D"));
  EXPECT_TRUE(handler->func().alive());
  EXPECT_EQ(handler->funcList(), nullptr);
  handler->DisposeFunction();
}

}  // namespace
