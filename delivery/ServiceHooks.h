// The asset layer's functions that the services below it call through installed hooks.
//
//   delivery::InstallServiceHooks();   // once, by the client's set-up (and tests that need it)
//   lua: NetworkdHelper.GetFileRawData("Data/skill.rbin")   -- ResourceMgr::GetFileRawData
#pragma once

namespace delivery {

// NetworkdHelper's data-file reader (ResourceMgr::GetFileRawData) and update check
// (UpdateChecker::CheckAsync). Idempotent.
void InstallServiceHooks();

}  // namespace delivery
