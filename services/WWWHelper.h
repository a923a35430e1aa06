// Text from the first of several mirror URLs that answers, plain or gzip-compressed, handed
// to a script function.
//
//   AsyncLoader::Instance()->StartCoroutine(
//       WWWHelper::Request4Text({"http://a/notice.txt", "http://b/notice.txt"}, on_text));
//   // on_text("...") with the first answer; never called when every mirror fails
//   AsyncLoader::Instance()->StartCoroutine(WWWHelper::Request4CompressedText(urls, on_text));
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/lua/Lua.h"
#include "scripting/ExceptionPrefix.h"

// Static routines, main thread only. A mirror fails on a network error or an HTTP status of
// 400 or more; the next one is tried. The callback is released once it has been called, and
// in any case when the routine ends (or is stopped).
class WWWHelper {
 public:
  WWWHelper() = delete;

  static engine::Routine Request4Text(std::vector<std::string> urls, engine::lua::FunctionRef cbFunc);
  // The first answer is gunzipped; a body that does not inflate (or a failing callback) is
  // logged with kExceptionPrefix and ends the routine without trying further mirrors.
  static engine::Routine Request4CompressedText(std::vector<std::string> urls, engine::lua::FunctionRef cbFunc);
};
