// The scripts' library Device.
#include "services/DeviceWrap.h"

#include "services/Device.h"

void DeviceWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("Device")
      .Func("GetDeviceUniqueId", &Device::GetDeviceUniqueId)
      .Func("GetImei", &Device::GetImei)
      .Func("GetMac", &Device::GetMac)
      .Func("GetIP", &Device::GetIP)
      .Func("GetDeviceType", &Device::GetDeviceType)
      .Func("GetDeviceScreenPixel", &Device::GetDeviceScreenPixel)
      .Func("GetOsType", &Device::GetOsType)
      .Func("GetPackName", &Device::GetPackName)
      .Func("GetOsVersion", &Device::GetOsVersion)
      .Func("GetNetworkType", &Device::GetNetworkType)
      .Func("GetOperator", &Device::GetOperator)
      .Func("GetBrand", &Device::GetBrand)
      .Func("GetSerial", &Device::GetSerial)
      .Func("getSystemLanguage", &Device::getSystemLanguage)
      .End();
}
