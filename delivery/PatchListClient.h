// The version-server requests that need no launcher screen: the patch list with fail-over
// across the servers, the install report, the client-state report, and the patch archive
// helpers (version text of a link, completeness, MD5).
//
//   std::string reply;                                      // in a routine:
//   co_await PatchListClient::GetPatchListTextAsync(reply); // "" when every server failed
//   std::string error;
//   std::optional<SvrPatchCfg> cfg = PatchListClient::ReadPatchList(reply, error);
//   behaviour->StartCoroutine(PatchListClient::PostGetPatchInfo("StartGetPatch", ""));
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "delivery/SvrPatchCfg.h"
#include "engine/core/Routine.h"

class PatchListClient {
 public:
  PatchListClient() = delete;

  using Fields = std::vector<std::pair<std::string, std::string>>;

  // Bounds of one server's reply; a server that accepts and never answers must not hold the
  // launcher. The defaults suit mobile networks; tests set them small.
  struct Timeouts {
    std::chrono::milliseconds patchList{30000};  // a patch-list request
    std::chrono::milliseconds report{5000};      // an install or client-state report
  };
  static void SetTimeouts(Timeouts timeouts);
  static const Timeouts& timeouts();

  static std::string GetPlatform();  // "android"

  // The MD5 digest as 32 lowercase hexadecimal digits.
  static std::string GetMd5(std::string_view bytes);

  // Fills a composite format text: {0} is the server address as configured, {1}, {2}...
  // are the further arguments, percent-encoded. "{{" and "}}" are literal braces. Throws
  // std::invalid_argument for a placeholder without an argument or an unbalanced brace.
  static std::string FillUrl(std::string_view fmt, std::string_view address,
                             const std::vector<std::string>& args = {});
  // RFC 3986 unreserved characters stay; every other byte becomes %XX.
  static std::string PercentEncode(std::string_view text);

  // The text of a link between its last '_' and its last '.', when it is a decimal that fits
  // in 32 signed bits; none otherwise.
  static std::optional<std::string> PatchVersionText(std::string_view link);
  static std::optional<int32_t> PatchVersionNumber(std::string_view link);

  // Reads a patch-list reply; none (with error saying why) when it is not the JSON of
  // SvrPatchCfg or a link's version text is not a 32-bit decimal.
  static std::optional<SvrPatchCfg> ReadPatchList(std::string_view text, std::string& error);

  // "<patch folder>/<versionText>": where the archive lies until it is unpacked.
  static std::string PatchArchivePath(const std::string& versionText);
  // Reads the archive named versionText in the patch folder whole into bytes (also when
  // incomplete; empty without a file); true when its length equals entry.size. A file error
  // is logged, leaves bytes empty and gives false.
  static bool PatchIsDownloaded(const std::string& versionText, const SvrPatchUrl& entry,
                                std::string& bytes);
  // The same into a byte vector, which the extraction takes over without a copy.
  static bool PatchIsDownloaded(const std::string& versionText, const SvrPatchUrl& entry,
                                std::vector<uint8_t>& bytes);

  // The patch-list URL for one server: the new-format template with the address, the
  // installed patch version, the platform and the device's IMEI.
  static std::string PatchListUrl(std::string_view address);
  // Asks each configured server in order with a plain GET; patchListRsp becomes the body of
  // the first reply without an error (which may be empty), or stays empty. The reference
  // must outlive the routine (await it).
  static engine::Routine GetPatchListTextAsync(std::string& patchListRsp);
  // The same with a given template and servers; a server whose URL cannot be filled is
  // logged and skipped.
  static engine::Routine GetPatchListTextAsync(std::string& patchListRsp, std::string fmt,
                                               std::vector<std::string> addresses);

  // The install report's 13 fields from the device facts, in the order the servers expect.
  static Fields ActivationForm();
  // POSTs the install report to each server in order until a reply has a body (any status).
  static engine::Routine PostActivationAsync();

  // The client-state report's 4 fields: equipId, version (installed), key, value.
  static Fields ClientStateForm(const std::string& info, const std::string& value);
  // POSTs the client-state report to every server in order; replies are discarded.
  static engine::Routine PostGetPatchInfo(std::string info, std::string value);
};
