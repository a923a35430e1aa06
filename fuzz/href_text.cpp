// Link mark-up in player-written text: the transform on any bytes, with what must hold after.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "ui/HrefTextTransform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
  (void)quiet;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::vector<LinkData> links;
  const std::string out = HrefTextTransform::Transform(in, links);
  // Without an opening angle bracket and without digits nothing can change.
  if (links.empty() && out != in) std::abort();
  for (const LinkData& l : links) {
    if (l.linkType != "pos") continue;
    // One to four code points each; a digit is at most four bytes.
    if (l.linkArg1.empty() || l.linkArg1.size() > 16 || l.linkArg2.empty() || l.linkArg2.size() > 16) std::abort();
  }
  return 0;
}
