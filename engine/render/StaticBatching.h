// Static batching: the mesh renderers of static objects under a root merged, per material,
// lightmap index and layer, into one combined mesh each, drawn in their place.
//
//   wall->isStatic = floor->isStatic = true;          // both World/Lit, lightmap 0
//   engine::StaticBatching::Combine(piece);            // 1: one combined mesh, two renderers off
//
// The combined mesh holds the vertices in the root's space (a child of the root draws it), the
// lightmap UVs with each renderer's scale-offset already applied (its own scale-offset is the
// identity), and the originals' renderers are disabled. Only groups of two or more merge.
#pragma once

namespace engine {

class GameObject;

struct StaticBatching {
  // The number of combined meshes made.
  static int Combine(GameObject* root);
};

}  // namespace engine
