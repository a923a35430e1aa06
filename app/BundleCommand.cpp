// `ferrule bundle build`: arguments, the builder's report and its exit code.
#include "app/BundleCommand.h"

#include <cstdio>

#include "engine/anim/AnimationAssets.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/render/ShaderLibrary.h"
#include "ui/UiEffectShaders.h"

namespace ferrule {

void PrepareBundleBuild() {
  engine::AnimationAssets::Install();  // the animation kinds are checked by their decoders
  engine::ShaderLibrary::EnsureBuiltins();
  UiEffectShaders::Register();
}

int RunBundleBuild(const std::vector<std::string>& args) {
  if (args.size() != 3 || args[0] != "build") {
    std::fputs("usage: ferrule bundle build SRC_DIR OUT_DIR\n", stderr);
    return 2;
  }
  PrepareBundleBuild();
  engine::BundleBuilder::Report report;
  std::string error = engine::BundleBuilder::Build(args[1], args[2], &report);
  if (!error.empty()) {
    std::fprintf(stderr, "ferrule bundle build: %s\n", error.c_str());
    return 1;
  }
  std::printf("built %zu bundles with %zu assets into %s\n", report.bundles.size(), report.assets,
              args[2].c_str());
  return 0;
}

}  // namespace ferrule
