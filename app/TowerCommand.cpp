/*
 * Checks the arguments, hands the folder to the exporter and turns the outcome into an exit code,
 * with the written path on stdout and complaints on stderr.
 */
#include "app/TowerCommand.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "tools/tower/TowerExport.h"

namespace ferrule {

int RunTower(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0] != "export" || args[1].empty()) {
    std::fputs("usage: ferrule tower export DATA_DIR\n", stderr);
    return 2;
  }
  // With ec passed, a failed lookup yields false instead of throwing outside the try below.
  std::error_code ec;
  if (!std::filesystem::is_directory(args[1], ec)) {
    std::fprintf(stderr, "ferrule tower export: %s is not a folder\n", args[1].c_str());
    return 1;
  }
  try {
    const std::string written = Tower::TowerExport::Export(args[1]);
    std::printf("%s\n", written.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ferrule tower export: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace ferrule
