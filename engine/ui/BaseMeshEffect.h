// A behaviour that changes the mesh of the graphic on its object after the graphic builds
// it. Effects run in component order; turning one on or off rebuilds the graphic.
//
//   class Shadow : public engine::BaseMeshEffect {
//     void ModifyMesh(engine::VertexHelper& vh) override { /* add offset copies */ }
//   };
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class BaseMeshEffect : public Behaviour {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;

 protected:
  void OnEnable() override { MarkGraphicDirty(); }
  void OnDisable() override { MarkGraphicDirty(); }

 private:
  void MarkGraphicDirty();
};

}  // namespace engine
