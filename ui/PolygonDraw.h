// An animated radar-chart polygon: a filled polygon whose corner distances step towards the
// targets the scripts set, with a border band in its own colour.
//
//   auto* chart = go->AddComponent<PolygonDraw>();        // on a 200 x 200 rect, pivot 0.5
//   chart->SetVertices2CenterLength({1, 0.5f, 0.8f, 1, 0.5f, 0.8f});   // six corners
//   // every frame each distance moves by at most speed until all are within 0.001
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MaskableGraphic.h"

class PolygonDraw : public engine::MaskableGraphic {
 public:
  // Points including the closing one, equal to the first: 8 draws seven corners.
  int verticesNum = 8;
  engine::Color32 sideColor{255, 255, 255, 255};
  // Distance units per frame; clamped to 0.005..1 when created.
  float speed = 0.1f;
  float thickness = 1;
  float size = 0;
  engine::Vector2 uvs[4];
  std::vector<float> vertices2CenterDistance = std::vector<float>(12);
  std::vector<float> _vertices2CenterDistance = std::vector<float>(12);
  bool loadFini = false;
  engine::UIVertex vbo[4];

  // New targets, one per corner as fractions of the size; the animation restarts. Fewer
  // than 2 or more than 360 distances, or one not finite, is an error line and changes
  // nothing.
  void SetVertices2CenterLength(const std::vector<float>& distanceArr);

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void Update() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void AddQuad(engine::VertexHelper& vh, const engine::Vector2 (&corners)[4], engine::Color32 color);
};
