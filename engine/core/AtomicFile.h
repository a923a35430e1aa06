// Whole-file writes that never leave a file half-written.
//
//   std::string error;
//   if (!engine::WriteFileAtomically(path, text, error)) engine::Log::Error(error);
#pragma once

#include <string>

namespace engine {

// Writes text to a temporary file beside path, flushes it, renames it over path and flushes
// the folder, so path is always either the old file or the new one, complete. On failure
// returns false with error saying what failed; path is untouched and the temporary is gone.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace engine
