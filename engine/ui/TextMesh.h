// Text in the world: laid out by the text generator with a font's glyphs (as UI texts are)
// and drawn as a mesh at the object's transform.
//
//   auto* label = go->AddComponent<engine::TextMesh>();
//   label->set_text("Lv. 12");
//   label->set_fontSize(40);          // glyph pixels; characterSize 1 makes 10 of them a unit
//   label->set_anchor(engine::TextAnchor::MiddleCenter);   // around the object's origin
#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Material;

class TextMesh : public Renderer {
 public:
  TextMesh();
  ~TextMesh() override;

  const std::string& text() const { return m_text; }
  void set_text(std::string text);
  Font* font() const;
  void set_font(Font* font);
  int fontSize() const { return m_font_size; }
  void set_fontSize(int size);
  float characterSize() const { return m_character_size; }
  void set_characterSize(float size);
  TextAnchor anchor() const { return m_anchor; }
  void set_anchor(TextAnchor anchor);
  Color color() const { return m_color; }
  void set_color(Color color);

  // The mesh as it is drawn now (rebuilt when something changed); nullptr for no text.
  Mesh* mesh();

  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, std::vector<DrawRequest>& out) override;

  static void RegisterComponentType();

 private:
  void Rebuild();

  std::string m_text;
  Handle<Font> m_font;
  int m_font_size = 14;
  float m_character_size = 1;
  TextAnchor m_anchor = TextAnchor::UpperLeft;
  Color m_color{1, 1, 1, 1};
  bool m_dirty = true;
  int m_rebuilt_listener = 0;
  std::unique_ptr<Mesh> m_mesh;
  std::unique_ptr<Material> m_material;
};

}  // namespace engine
