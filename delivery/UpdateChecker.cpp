// The scripts' update check over the patch-list request.
#include "delivery/UpdateChecker.h"

#include <string>
#include <utility>

#include "delivery/PatchListClient.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

engine::Routine UpdateChecker::CheckAsync(std::function<void(bool hasUpdate)> callback) {
  bool has_update = false;
  if (engine::Application::isMobilePlatform()) {
    std::string reply;
    co_await PatchListClient::GetPatchListTextAsync(reply);
    if (!reply.empty()) {
      std::string error;
      if (const std::optional<SvrPatchCfg> cfg = PatchListClient::ReadPatchList(reply, error)) {
        has_update = cfg->status != SvrStatusType::newest;
      } else {
        engine::Log::Warning("update check: unreadable patch list: " + error);
      }
    }
  }
  if (callback) callback(has_update);
}

engine::Routine UpdateChecker::CheckAsync(engine::lua::FunctionRef callback) {
  // A named function: a converted temporary inside the co_await expression is destroyed
  // twice by GCC 12.
  std::function<void(bool)> call = [callback](bool has_update) { callback.Call(has_update); };
  co_await CheckAsync(std::move(call));
}
