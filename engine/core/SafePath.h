// Names from outside (archives, lists, scripts, URLs) that are joined to a folder.
//
//   engine::IsSafeRelativePath("sounds/click.ogg");   // true
//   engine::IsSafeRelativePath("../secret");          // false
#pragma once

#include <string_view>

namespace engine {

// A relative path that stays inside the folder it is joined to: not empty, not rooted, no
// backslash or NUL, no ".." segment ("..." and names starting with dots are fine).
bool IsSafeRelativePath(std::string_view path);

}  // namespace engine
