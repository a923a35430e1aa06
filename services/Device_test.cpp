// Device facts: activity getters, engine facts and the language codes, from the scripts too.
#include "services/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "services/DeviceWrap.h"
#include "services/PlatformTesting.h"

namespace {

using engine::NetworkReachability;
using engine::SystemInfo;
using engine::SystemLanguage;

class DeviceTest : public PlatformTest {
 protected:
  void TearDown() override {
    SystemInfo::ResetForTests();
    engine::Application::ResetForTests();
    PlatformTest::TearDown();
  }
};

TEST_F(DeviceTest, ActivityGettersByTheirNamesAndEmptyWhenTheyFail) {
  using Getter = std::string (*)();
  const std::vector<std::pair<Getter, const char*>> getters = {
      {&Device::GetImei, "getImei"},           {&Device::GetMac, "getMacAddress"},
      {&Device::GetDeviceType, "getDeviceType"}, {&Device::GetPackName, "getPackageName"},
      {&Device::GetOperator, "getOperator"},   {&Device::GetBrand, "getBrand"},
      {&Device::GetSerial, "getSerial"},
  };
  for (const auto& [getter, name] : getters) {
    SCOPED_TRACE(name);
    EXPECT_EQ(getter(), "");  // not in the table: the platform lacks it
    m_activity->SetGetter(name, std::string("value of ") + name);
    EXPECT_EQ(getter(), std::string("value of ") + name);
    m_activity->SetGetter(name, std::nullopt);
    EXPECT_EQ(getter(), "");
  }
  EXPECT_TRUE(m_log.entries().empty());
}

TEST_F(DeviceTest, EngineFactsAndFixedAnswers) {
  SystemInfo::set_deviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
  SystemInfo::set_operatingSystem("Android OS 14 / API-34");
  engine::Screen::SetResolution(2400, 1080);
  m_activity->SetGetter("getIp", "10.0.0.7");
  EXPECT_EQ(Device::GetDeviceUniqueId(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(Device::GetOsVersion(), "Android OS 14 / API-34");
  EXPECT_EQ(Device::GetDeviceScreenPixel(), "2400*1080");
  EXPECT_EQ(Device::GetOsType(), "android");
  EXPECT_EQ(Device::GetIP(), "");
  EXPECT_TRUE(m_activity->calls().empty());
}

TEST_F(DeviceTest, NetworkTypeFollowsReachability) {
  const std::vector<std::pair<NetworkReachability, const char*>> cases = {
      {NetworkReachability::ViaLocalAreaNetwork, "WIFI"},
      {NetworkReachability::ViaCarrierDataNetwork, "4G"},
      {NetworkReachability::NotReachable, "UnKnow"},
  };
  for (const auto& [reachability, text] : cases) {
    SystemInfo::set_internetReachability(reachability);
    EXPECT_EQ(Device::GetNetworkType(), text);
  }
}

TEST_F(DeviceTest, LanguageCodes) {
  const std::vector<std::pair<SystemLanguage, const char*>> cases = {
      {SystemLanguage::Chinese, "zh-cn"},    {SystemLanguage::ChineseSimplified, "zh-cn"},
      {SystemLanguage::ChineseTraditional, "zh-tw"}, {SystemLanguage::German, "de-de"},
      {SystemLanguage::Portuguese, "pt-pt"}, {SystemLanguage::Russian, "ru-ru"},
      {SystemLanguage::Thai, "th-th"},       {SystemLanguage::Vietnamese, "vi-vn"},
      {SystemLanguage::English, "en-us"},    {SystemLanguage::French, "en-us"},
      {SystemLanguage::Spanish, "en-us"},    {SystemLanguage::Japanese, "en-us"},
      {SystemLanguage::Korean, "en-us"},     {SystemLanguage::Unknown, "en-us"},
  };
  for (const auto& [language, code] : cases) {
    SCOPED_TRACE(std::string(engine::SystemLanguageName(language)));
    SystemInfo::set_systemLanguage(language);
    EXPECT_EQ(Device::getSystemLanguage(), code);
  }
}

TEST_F(DeviceTest, ScriptLibrary) {
  engine::lua::State state;
  DeviceWrap::Register(engine::lua::Module(state.lua()));
  m_activity->SetGetter("getBrand", "Acme");
  SystemInfo::set_systemLanguage(SystemLanguage::ChineseTraditional);
  SystemInfo::set_internetReachability(NetworkReachability::NotReachable);
  using engine::lua::testing::Eval;
  EXPECT_EQ(Eval<std::string>(state, "Device.GetBrand()"), "Acme");
  EXPECT_EQ(Eval<std::string>(state, "Device.GetSerial()"), "");
  EXPECT_EQ(Eval<std::string>(state, "Device.GetIP()"), "");
  EXPECT_EQ(Eval<std::string>(state, "Device.GetOsType()"), "android");
  EXPECT_EQ(Eval<std::string>(state, "Device.getSystemLanguage()"), "zh-tw");
  EXPECT_EQ(Eval<std::string>(state, "Device.GetNetworkType()"), "UnKnow");
  EXPECT_EQ(Eval<std::string>(state, "Device.GetDeviceScreenPixel()"), "1280*720");
}

}  // namespace
