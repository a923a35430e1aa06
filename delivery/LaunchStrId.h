// Ids of the launcher's own texts (LaunchStr), numbered as the launchers know them.
//
//   LaunchStr::Instance().Get(LaunchStrId::STRID_NOTICE);   // "NOTICE" in English
#pragma once

#include <cstdint>

enum class LaunchStrId : int32_t {
  STRID_OK = 0,
  STRID_CONNECT_BEGIN = 1,
  STRID_CONNECT_FAILED = 2,
  STRID_ANNOUCE_BEGIN = 3,
  STRID_ANNOUCE_FAILED = 4,
  STRID_CHECKUPDATE_BEGIN = 5,
  STRID_CHECKUPDATE_FAILED = 6,
  STRID_PROMPT_REINSTALL = 7,
  STRID_PROMPT_NEWUPDATES = 8,
  STRID_DOWNLOAD_BEGIN = 9,
  STRID_DOWNLOAD_FAILED = 10,
  STRID_DECOMPRESS_BEGIN = 11,
  STRID_DECOMPRESS_FAILED = 12,
  STRID_DECOMPRESS_FINISH = 13,
  STRID_CHECKSEVERSTATUS_BEGIN = 14,
  STRID_CHECKSEVERSTATUS_FAILED = 15,
  STRID_PREPARE_LOGINING = 16,
  STRID_DECOMPRESSASSETS_BEGIN = 17,
  STRID_CLEANUP_OLDPATCHES = 18,
  STRID_LOAD_DATA_PACKAGE = 19,
  STRID_NOTICE = 20,
};

// How many ids there are: one past the last.
inline constexpr int32_t kLaunchStrIdCount = 21;
