/*
 * Runs the bundle command in-process on the sample's asset sources and checks its exit codes for
 * bad arguments, a failed build and a good one.
 */
#include "app/BundleCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ferrule {
namespace {

namespace fs = std::filesystem;

TEST(BundleCommandTest, ExitCodes) {
  const std::string src = std::string(FERRULE_SAMPLE_DIR) + "/AssetSources";
  const fs::path out = fs::temp_directory_path() / "ferrule_bundle_command_test";
  fs::remove_all(out);
  EXPECT_EQ(RunBundleBuild({"build", src}), 2);
  EXPECT_EQ(RunBundleBuild({"make", src, out.string()}), 2);
  // Lies inside the folder just removed, so the arguments are well formed and the build itself
  // fails.
  EXPECT_EQ(RunBundleBuild({"build", (out / "no-such-source").string(), out.string()}), 1);
  EXPECT_EQ(RunBundleBuild({"build", src, out.string()}), 0);
  EXPECT_TRUE(fs::is_regular_file(out / "AssetBundle" / "AssetBundle"));
  fs::remove_all(out);
}

}  // namespace
}  // namespace ferrule
