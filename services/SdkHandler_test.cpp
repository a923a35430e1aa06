// The persistent SDK receiver: one instance across scenes, account data and script calls.
#include "services/SdkHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/NativeMessages.h"
#include "services/PlatformTesting.h"

namespace {

using engine::NativeMessages;

class SdkHandlerTest : public SdkReceiverTest {
 protected:
  void SetUp() override {
    SdkReceiverTest::SetUp();
    // Both scenes hold the same object, so loading the second one makes a second handler while the
    // first is still alive.
    const char* scene = R"({"objects": [{"name": "SdkHandler", "components": [{"type": "SdkHandler"}]}]})";
    AddScene("First", scene);
    AddScene("Second", scene);
  }
};

TEST_F(SdkHandlerTest, OneInstanceLivesAcrossScenesAndLaterCopiesGo) {
  EXPECT_EQ(SdkHandler::instance, nullptr);
  ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
  Step();
  SdkHandler* first = SdkHandler::instance.get();
  ASSERT_NE(first, nullptr);
  // A second handle to the first handler, to check that the object itself survived and not just
  // that instance still has a value.
  engine::Handle<SdkHandler> keep = first;

  ASSERT_TRUE(engine::SceneManager::LoadScene("Second"));
  // The copy's object is destroyed at the end of the frame, so a frame must pass before the
  // checks.
  Step();
  EXPECT_EQ(SdkHandler::instance.get(), first);
  EXPECT_NE(keep, nullptr);
  // The copy is gone, and the survivor is no root of this scene.
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Second")->rootCount(), 0);
  EXPECT_EQ(engine::GameObject::Find("SdkHandler"), first->gameObject());

  NativeMessages::Post("SdkHandler", "SetUid", "u-42");
  NativeMessages::Post("SdkHandler", "SetAccessToken", "tok-42");
  Step();
  EXPECT_EQ(GlobalData::Instance().uid, "u-42");
  EXPECT_EQ(GlobalData::Instance().AccessToken, "tok-42");
}

TEST_F(SdkHandlerTest, AccountChangesReachTheScripts) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
  Step();
  for (const char* method : {"CallLuaLogin", "CallPurchase", "SwitchAccount", "ReportExit"})
    NativeMessages::Post("SdkHandler", method, "tok-9");
  Step();
  // Exit appears twice because SwitchAccount calls ReportMgr.Exit after its own script function,
  // and ReportExit calls it again.
  EXPECT_EQ(ScriptCalls(), "callSdkLogin,SwitchAccount,Exit,Exit");
  // SwitchAccount ignores the token it is sent; only SetAccessToken writes it.
  EXPECT_EQ(GlobalData::Instance().AccessToken, "old-token");
  EXPECT_TRUE(m_log.Lines(engine::LogLevel::Error).empty());
}

}  // namespace
