// The scripts' update check: asks the version servers for the patch list and tells a
// script function whether anything is to be applied.
//
//   AsyncLoader::Instance()->StartCoroutine(UpdateChecker::CheckAsync(callback));
//   -- the callback receives true for "upgrade" or "fail", false for "newest", no reply,
//   -- an unreadable reply, or a desktop platform (which sends no request)
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/lua/FunctionRef.h"

class UpdateChecker {
 public:
  UpdateChecker() = delete;

  static engine::Routine CheckAsync(engine::lua::FunctionRef callback);
  static engine::Routine CheckAsync(std::function<void(bool hasUpdate)> callback);
};
