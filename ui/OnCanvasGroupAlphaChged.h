// The callback type told of a canvas group tween's new alpha.
//
//   Pelkar::UI::OnCanvasGroupAlphaChged::Signature   // void(float alpha)
#pragma once

namespace Pelkar::UI {

struct OnCanvasGroupAlphaChged {
  using Signature = void(float alpha);
};

}  // namespace Pelkar::UI
