// The base of graphics that rect masks clip and stencil masks mask (images, raw images,
// texts, and the game's own graphics).
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
 public:
  bool maskable() const { return m_maskable; }
  void set_maskable(bool value) {
    if (m_maskable == value) return;
    m_maskable = value;
    SetMaterialDirty();
  }

 protected:
  MaskableGraphic() = default;
  bool m_maskable = true;
};

}  // namespace engine
