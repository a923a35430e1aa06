// The asset layer's functions installed into the services below it.
#include "delivery/ServiceHooks.h"

#include <functional>
#include <utility>

#include "delivery/ResourceMgr.h"
#include "delivery/UpdateChecker.h"
#include "services/NetworkdHelper.h"

namespace delivery {

void InstallServiceHooks() {
  NetworkdHelper::SetFileReader(&ResourceMgr::GetFileRawData);
  NetworkdHelper::SetUpdateCheck(
      [](std::function<void(bool)> callback) { return UpdateChecker::CheckAsync(std::move(callback)); });
}

}  // namespace delivery
