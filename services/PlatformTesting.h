// The platform tests' worlds: PlatformTest puts a scripted activity and a recording
// attribution SDK in use with the log captured; SdkReceiverTest adds a script host with
// recording script functions and a loopback version server that records the report forms.
//
//   class JavaInterfaceTest : public PlatformTest {};
//   TEST_F(JavaInterfaceTest, X) {
//     JavaInterface::JavaMethodCall("RadazSDKLogin");
//     EXPECT_EQ(m_activity->calls(), (std::vector<engine::ActivityCall>{Method("RadazSDKLogin")}));
//   }
//   class ReportTest : public SdkReceiverTest {};
//   TEST_F(ReportTest, Y) {
//     engine::NativeMessages::Post("SdkEvents", "onLoginCancel");
//     ASSERT_TRUE(StepUntil([&] { return Reports().size() == 1; }));
//     EXPECT_EQ(ScriptCalls(), "...");
//   }
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/AttributionAnalytics.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/PlatformActivity.h"
#include "engine/device/RecordingAttributionAnalytics.h"
#include "engine/device/ScriptedActivity.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/LuaStateMgr.h"
#include "scripting/ScriptStateFixture.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"
#include "services/SdkHandler.h"
#include "services/androidEventHandle.h"
#include "services/iOSEventHandle.h"

namespace platform_testing {

// A recorded instance-method call.
inline engine::ActivityCall Method(std::string method, engine::PlatformActivity::Args args = {}) {
  return {engine::ActivityCall::Kind::Method, "", std::move(method), std::move(args)};
}

}  // namespace platform_testing

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous_activity = engine::PlatformActivity::SetCurrent(m_activity);
    m_previous_sdk = engine::AttributionAnalytics::SetCurrent(m_sdk);
  }
  void TearDown() override {
    engine::PlatformActivity::SetCurrent(m_previous_activity);
    engine::AttributionAnalytics::SetCurrent(m_previous_sdk);
  }

  std::shared_ptr<engine::ScriptedActivity> m_activity = std::make_shared<engine::ScriptedActivity>();
  std::shared_ptr<engine::RecordingAttributionAnalytics> m_sdk =
      std::make_shared<engine::RecordingAttributionAnalytics>();
  engine::ScopedLogCapture m_log;

 private:
  std::shared_ptr<engine::PlatformActivity> m_previous_activity;
  std::shared_ptr<engine::AttributionAnalytics> m_previous_sdk;
};

// One report as the version server received it.
struct ReceivedReport {
  std::string server;  // "s1", "s2", ...
  std::map<std::string, std::string> form;
};

class SdkReceiverTest : public ScriptStateFixture {
 protected:
  void SetUp() override {
    ScriptStateFixture::SetUp();
    m_previous_activity = engine::PlatformActivity::SetCurrent(m_activity);
    engine::NativeMessages::Clear();
    SdkHandler::RegisterComponentType();
    androidEventHandle::RegisterComponentType();
    iOSEventHandle::RegisterComponentType();
    engine::SystemInfo::set_deviceUniqueIdentifier("00112233445566778899aabbccddeeff");
    GameVersion::SetInstalledPatchVersion(12);

    // s1, s2 and s3 answer; a server listed in m_failing answers 500.
    m_http.server().Post(R"(/(s\d)/cstate)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(m_mutex);
      ReceivedReport report{req.matches[1], {}};
      for (const auto& [name, value] : req.params) report.form[name] = value;
      m_reports.push_back(std::move(report));
      if (m_failing.count(req.matches[1])) res.status = 500;
      res.set_content("ok", "text/plain");
    });
    m_http.Start();
    SetServers({"s1"});

    GlobalData& global = GlobalData::Instance();
    global.uid = "old-uid";
    global.AccessToken = "old-token";

    LuaStateMgr::Instance().Init();
    LuaStateMgr::Instance().DoString(R"lua(
      calls = {}
      local function rec(name)
        return function(...)
          local n, a = select('#', ...), ...
          calls[#calls + 1] = name .. (n > 0 and ('(' .. tostring(a) .. ')') or '')
        end
      end
      LoginPanel = {callSdkLogin = rec'callSdkLogin', SwitchAccount = rec'SwitchAccount',
                    OnSdkLoginSuccess = rec'OnSdkLoginSuccess', OnSdkLoginFail = rec'OnSdkLoginFail',
                    OnIOSInitSuccess = rec'OnIOSInitSuccess', OnIOSInitFail = rec'OnIOSInitFail'}
      ReportMgr = {Exit = rec'Exit'}
      SdkWarp = {OnSdkPaySuccess = rec'OnSdkPaySuccess', OnSdkPayFailed = rec'OnSdkPayFailed',
                 OnPayFail = rec'OnPayFail'}
    )lua");
    m_log.Clear();
  }

  void TearDown() override {
    engine::NativeMessages::Clear();
    ScriptStateFixture::TearDown();
    engine::PlatformActivity::SetCurrent(m_previous_activity);
    engine::SystemInfo::ResetForTests();
    GameVersion::ResetPackageVersion();
    GlobalData& global = GlobalData::Instance();
    global.uid.clear();
    global.AccessToken.clear();
    global.versionSvrAddrArray.clear();
    global.cstateUrlFmt.clear();
  }

  // The version servers, by name, in order; the report URL format points at this server.
  void SetServers(const std::vector<std::string>& names) {
    GlobalData& global = GlobalData::Instance();
    global.versionSvrAddrArray.clear();
    for (const std::string& name : names)
      global.versionSvrAddrArray.push_back("127.0.0.1:" + std::to_string(m_http.port()) + "/" + name);
    global.cstateUrlFmt = "http://{0}/cstate";
  }
  void FailOn(std::string server) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failing.insert(std::move(server));
  }

  std::vector<ReceivedReport> Reports() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports;
  }
  // The report keys received, in order, each with its value when it has one.
  std::vector<std::string> ReportKeys() {
    std::vector<std::string> keys;
    for (const ReceivedReport& r : Reports())
      keys.push_back(r.form.at("key") + (r.form.at("value").empty() ? "" : "=" + r.form.at("value")));
    return keys;
  }

  // The recorded script calls, comma-separated.
  std::string ScriptCalls() { return Eval<std::string>("table.concat(calls, ',')"); }

  // Frames until cond holds, with a generous bound for the loopback server.
  template <class F>
  bool StepUntil(F cond) {
    return engine::net::testing::WaitUntil([&] {
      Step();
      return cond();
    });
  }

  std::shared_ptr<engine::ScriptedActivity> m_activity = std::make_shared<engine::ScriptedActivity>();
  engine::ScopedLogCapture m_log;

 private:
  std::shared_ptr<engine::PlatformActivity> m_previous_activity;
  std::mutex m_mutex;
  std::vector<ReceivedReport> m_reports;
  std::set<std::string> m_failing;

 protected:
  // Last, so it stops (joining its threads) before the records its handlers write are gone.
  engine::net::testing::TestHttpServer m_http;
};
