// The version server's patch-list reply, read from JSON by member name.
//
//   SvrPatchCfg cfg = SvrPatchCfg::Parse(reply_text);  // throws SvrPatchCfg::ParseError
//   if (cfg.status == SvrStatusType::newest) { ... }
//   for (const SvrPatchUrl& patch : cfg.url_list) fetch(patch.link, patch.size, patch.md5);
#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"

struct SvrStatusType {
  static constexpr std::string_view newest = "newest";
  static constexpr std::string_view upgrade = "upgrade";
  static constexpr std::string_view fail = "fail";
};

struct SvrPatchUrl {
  std::string link;     // the archive's URL; its version text sits between the last '_' and '.'
  int32_t size = 0;     // the archive's length in bytes
  std::string md5;      // 32 lowercase hexadecimal digits
};

struct SvrAnnounce {
  std::string announcement;
};

struct SvrMaintain {
  std::string maintain;
};

struct SvrPatchCfg {
  // A reply that is not JSON or not of the shape below.
  class ParseError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  std::string status;
  std::vector<SvrPatchUrl> url_list;  // in the order they must be applied

  // Reads a reply: an object with a non-empty text "status" and, unless the status is
  // "newest" or "fail" (which leave the list empty and unread), optionally "url_list", an
  // array of objects each with a text "link", a "size" (an integral number or a decimal
  // text, 0 to 2^31 - 1) and a text "md5". Other members are ignored.
  static SvrPatchCfg Parse(std::string_view text);
};

namespace svr_patch_cfg_detail {

inline const nlohmann::json& Member(const nlohmann::json& object, const char* name,
                                    const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) throw SvrPatchCfg::ParseError(where + ": no \"" + name + "\"");
  return *it;
}

inline std::string Text(const nlohmann::json& object, const char* name, const std::string& where) {
  const nlohmann::json& value = Member(object, name, where);
  if (!value.is_string()) throw SvrPatchCfg::ParseError(where + ": \"" + name + "\" is not a text");
  return value.get<std::string>();
}

// A byte count: an integral JSON number (10 or 10.0) or a decimal text ("10"), from 0 to
// 2^31 - 1; servers send either.
inline std::optional<int32_t> ByteCount(const nlohmann::json& value) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(kMax)) return static_cast<int32_t>(n);
  } else if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= 0 && n <= kMax) return static_cast<int32_t>(n);
  } else if (value.is_number_float()) {
    const double n = value.get<double>();
    if (n >= 0 && n <= static_cast<double>(kMax) && n == std::floor(n)) return static_cast<int32_t>(n);
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (!text.empty() && text.front() != '-' && ec == std::errc() &&
        end == text.data() + text.size() && n <= kMax)
      return static_cast<int32_t>(n);
  }
  return std::nullopt;
}

inline bool IsWebLink(std::string_view link) {
  const auto scheme = [&](std::string_view prefix) {
    if (link.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(link[i])) != prefix[i]) return false;
    return true;
  };
  return scheme("http://") || scheme("https://");
}

}  // namespace svr_patch_cfg_detail

inline void from_json(const nlohmann::json& json, SvrPatchUrl& url) {
  using namespace svr_patch_cfg_detail;
  const std::string where = "patch entry";
  if (!json.is_object()) throw SvrPatchCfg::ParseError(where + " is not an object");
  url.link = Text(json, "link", where);
  // A server names downloads only: file: and jar: are for the install's own locations.
  if (!IsWebLink(url.link)) throw SvrPatchCfg::ParseError(where + ": \"link\" is not an http or https address");
  url.md5 = Text(json, "md5", where);
  const std::optional<int32_t> size = ByteCount(Member(json, "size", where));
  if (!size) throw SvrPatchCfg::ParseError(where + ": \"size\" is not a byte count that fits 32 bits");
  url.size = *size;
}

inline void from_json(const nlohmann::json& json, SvrAnnounce& announce) {
  announce.announcement = svr_patch_cfg_detail::Text(json, "announcement", "announcement");
}

inline void from_json(const nlohmann::json& json, SvrMaintain& maintain) {
  maintain.maintain = svr_patch_cfg_detail::Text(json, "maintain", "maintenance notice");
}

inline void from_json(const nlohmann::json& json, SvrPatchCfg& cfg) {
  using namespace svr_patch_cfg_detail;
  const std::string where = "patch list";
  if (!json.is_object()) throw SvrPatchCfg::ParseError(where + " is not an object");
  cfg.status = Text(json, "status", where);
  if (cfg.status.empty()) throw SvrPatchCfg::ParseError(where + ": empty \"status\"");
  cfg.url_list.clear();
  // "newest" and "fail" never use the list: whatever it holds is not read.
  if (cfg.status == SvrStatusType::newest || cfg.status == SvrStatusType::fail) return;
  const auto it = json.find("url_list");
  if (it == json.end() || it->is_null()) return;
  if (!it->is_array()) throw SvrPatchCfg::ParseError(where + ": \"url_list\" is not an array");
  for (const nlohmann::json& entry : *it) cfg.url_list.push_back(entry.get<SvrPatchUrl>());
}

inline SvrPatchCfg SvrPatchCfg::Parse(std::string_view text) {
  nlohmann::json json;
  if (engine::JsonTooDeep(text)) throw ParseError("patch list is not JSON: " + engine::JsonDepthText());
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw ParseError(std::string("patch list is not JSON: ") + e.what());
  }
  return json.get<SvrPatchCfg>();
}
