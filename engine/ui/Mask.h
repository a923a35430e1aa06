// Masks the graphics under its object through the stencil buffer by the shape of the graphic
// on its object: its triangles where its picture is not transparent; showMaskGraphic draws
// that graphic too.
//
//   auto* mask = panel->AddComponent<engine::Mask>();   // panel has an Image
//   mask->set_showMaskGraphic(false);                    // only its children show, inside it
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
 public:
  bool showMaskGraphic() const { return m_show; }
  void set_showMaskGraphic(bool value) { m_show = value; }

  static void RegisterComponentType();

 private:
  bool m_show = true;
};

}  // namespace engine
