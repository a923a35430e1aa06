// The one text that every guarded script-facing helper writes before a caught failure's
// message in the engine log, in every subsystem (hence here, below them all).
//
//   engine::Log::Error(std::string(kExceptionPrefix) + e.what());   // "Exception: ..."
#pragma once

#include <string_view>

inline constexpr std::string_view kExceptionPrefix = "Exception: ";
