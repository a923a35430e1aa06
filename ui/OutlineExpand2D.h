// A mesh effect on a UI text that grows every glyph quad by the outline width and records
// each glyph's texture rectangle, so "UI/Default-Outline" draws the outline inside the
// grown quad. Texts with the same outline colour and width (to 0.1) share one material.
//
//   auto* outline = textObject->AddComponent<OutlineExpand2D>();
//   outline->outlineWidth = 2;                  // quads grow by 2 on each side
//   // a best-fit text drawn at 15 of its 30 points: outlineWidthForRendering 1
#pragma once

#include <vector>

#include "engine/assets/Material.h"
#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Text.h"

struct OutlineExpand2DMaterialInstance {
  engine::Color outlineColor;
  float outlineWidth = 0;
  engine::Material* material = nullptr;
};

class OutlineExpand2D : public engine::BaseMeshEffect {
 public:
  engine::Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 2;
  // The width handed to the shader, adapted to the text's best-fit size.
  float outlineWidthForRendering = 2;

  // The shared material of that colour and width (within 0.1), made on first need. The
  // records and their materials live for the process.
  static engine::Material* GetMaterial(engine::Color color, float width);
  static const std::vector<OutlineExpand2DMaterialInstance>& outlineExpand2DMaterialMgr();

  void ModifyMesh(engine::VertexHelper& vh) override;

  static void RegisterComponentType();

 protected:
  void Start() override;

 private:
  engine::Text* text();

  engine::Handle<engine::Text> mText;
  bool m_looked_up = false;
};
