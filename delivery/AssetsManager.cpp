// The asset layer's front door for the boot: start, per-frame step and unloading.
#include "delivery/AssetsManager.h"

#include <optional>
#include <utility>

namespace {

struct PendingStart {
  AssetsManager::SuccessHandler on_success;
  AssetsManager::ErrorHandler on_error;
  std::string error;
};

std::optional<PendingStart> g_pending;
std::string g_simulated_error;
long g_updates = 0;
long g_unloads = 0;

}  // namespace

void AssetsManager::Initialize(SuccessHandler on_success, ErrorHandler on_error) {
  g_pending = PendingStart{std::move(on_success), std::move(on_error), std::exchange(g_simulated_error, {})};
}

void AssetsManager::Update() {
  ++g_updates;
  if (!g_pending) return;
  // Taken out first: a handler may start the layer again.
  PendingStart start = std::move(*g_pending);
  g_pending.reset();
  if (start.error.empty()) {
    if (start.on_success) start.on_success();
  } else if (start.on_error) {
    start.on_error(start.error);
  }
}

void AssetsManager::UnloadAll() {
  ++g_unloads;
  g_pending.reset();
}

void AssetsManager::SimulateStartError(std::string error) { g_simulated_error = std::move(error); }

long AssetsManager::updateCount() { return g_updates; }

long AssetsManager::unloadCount() { return g_unloads; }
