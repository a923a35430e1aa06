// Device facts from the engine and from the activity's getters.
#include "services/Device.h"

#include "engine/core/Application.h"
#include "engine/device/SystemInfo.h"
#include "services/JavaInterface.h"

using engine::SystemLanguage;

std::string Device::GetDeviceUniqueId() { return engine::SystemInfo::deviceUniqueIdentifier(); }

std::string Device::GetImei() { return JavaInterface::JavaMethodCallDevice("getImei"); }

std::string Device::GetMac() { return JavaInterface::JavaMethodCallDevice("getMacAddress"); }

std::string Device::GetIP() { return {}; }

std::string Device::GetDeviceType() { return JavaInterface::JavaMethodCallDevice("getDeviceType"); }

std::string Device::GetDeviceScreenPixel() {
  return std::to_string(engine::Screen::width()) + "*" + std::to_string(engine::Screen::height());
}

std::string Device::GetOsType() { return "android"; }

std::string Device::GetPackName() { return JavaInterface::JavaMethodCallDevice("getPackageName"); }

std::string Device::GetOsVersion() { return engine::SystemInfo::operatingSystem(); }

std::string Device::GetNetworkType() {
  switch (engine::SystemInfo::internetReachability()) {
    case engine::NetworkReachability::ViaLocalAreaNetwork:
      return "WIFI";
    case engine::NetworkReachability::ViaCarrierDataNetwork:
      return "4G";
    case engine::NetworkReachability::NotReachable:
      break;
  }
  return "UnKnow";
}

std::string Device::GetOperator() { return JavaInterface::JavaMethodCallDevice("getOperator"); }

std::string Device::GetBrand() { return JavaInterface::JavaMethodCallDevice("getBrand"); }

std::string Device::GetSerial() { return JavaInterface::JavaMethodCallDevice("getSerial"); }

std::string Device::getSystemLanguage() { return LanguageCode(engine::SystemInfo::systemLanguage()); }

std::string Device::LanguageCode(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return "zh-cn";
    case SystemLanguage::ChineseTraditional:
      return "zh-tw";
    case SystemLanguage::German:
      return "de-de";
    case SystemLanguage::Portuguese:
      return "pt-pt";
    case SystemLanguage::Russian:
      return "ru-ru";
    case SystemLanguage::Thai:
      return "th-th";
    case SystemLanguage::Vietnamese:
      return "vi-vn";
    default:
      return "en-us";
  }
}
