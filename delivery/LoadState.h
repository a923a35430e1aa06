// The stages a loadable handle passes through.
//
//   VizodivevidaVavev::LoadState s = VizodivevidaVavev::LoadState::Loaded;
//   static_cast<int>(s);   // 3, the value the scripts see
#pragma once

namespace VizodivevidaVavev {

enum class LoadState {
  Init = 0,
  LoadAssetBundle = 1,
  LoadAsset = 2,
  Loaded = 3,
  Unload = 4,
};

}  // namespace VizodivevidaVavev
