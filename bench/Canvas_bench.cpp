// What the canvas pass and text layout cost against the raw libraries, glFinish included:
// a screen-overlay canvas of 2,000 images from one atlas and 200 texts of 20 code points
// against the same quads drawn by hand from one vertex buffer per texture with the same
// program (argument 0: nothing changed; 1: one image moves every frame); and the first
// layout of a 2,000-code-point CJK text against FreeType loading and rendering the same code
// points at that size (and laying it out again, which rasterises nothing).
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/render/DeviceTextures.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiComponentTypes.h"

namespace {

using namespace engine;

// Draws one generated scene through the engine and again through bare GL calls, then times font
// rasterising and layout in the same paired way. Both canvas benchmarks call StartDevice before
// building a CanvasScene, because the scene's constructor makes a texture and steps a player that
// draws. The raw version then copies the vertices which that step left in the canvas renderers.
// The text benchmarks share one string and one size, and differ in whether the font is made inside
// the timed loop or before it. Without a graphics device the whole process exits with status 1.
void StartDevice() {
  std::string error;
  if (!GraphicsDevice::Initialize(error)) {
    std::fprintf(stderr, "no graphics device: %s\n", error.c_str());
    std::exit(1);
  }
  RenderPipeline::Install();
  UiComponentTypes::RegisterAll();
  Screen::SetResolution(1280, 720);
}

constexpr int kImages = 2000;
constexpr int kTexts = 200;

// Encodes one code point in one to three bytes, which covers what is passed here: lowercase
// letters and ideographs up to U+55CF. For example 0x4E00 becomes E4 B8 80: the top four bits give
// 4, the middle six 0x38, the low six 0.
std::string Utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// With both anchors and the pivot at (0, 0), x and y place the lower-left corner of the rectangle
// relative to the parent's lower-left corner, and sizeDelta is the plain width and height.
GameObject* Place(GameObject* parent, float x, float y, float w, float h) {
  GameObject* go = GameObject::Create("g");
  auto* rt = go->AddComponent<RectTransform>();
  go->transform()->SetParent(parent->transform(), false);
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_sizeDelta({w, h});
  rt->set_anchoredPosition({x, y});
  return go;
}

// The scene both benchmarks draw: images in a grid, texts in rows over them.
struct CanvasScene {
  // Members are destroyed in reverse order, so the sprites go before the atlas they are cut from,
  // and the player goes last. The images and texts are plain pointers that the scene does not
  // delete.
  std::unique_ptr<Player> player = std::make_unique<Player>();
  std::unique_ptr<Texture2D> atlas;
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::vector<Image*> images;
  std::vector<Text*> texts;

  CanvasScene() {
    atlas = std::make_unique<Texture2D>(256, 256, "atlas");
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) atlas->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, 255});
    atlas->Apply();
    // Sixteen 64 by 64 tiles fill the 256 by 256 atlas, four to a row: sprite 5 starts at (64,
    // 64).
    for (int i = 0; i < 16; ++i)
      sprites.push_back(Sprite::Create(atlas.get(), {static_cast<float>(i % 4) * 64, static_cast<float>(i / 4) * 64, 64, 64},
                                       {0.5f, 0.5f}, 100));
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Fifty columns by forty rows. Cells are 25 by 18 and images 24 by 16, so none overlap, and
    // the last one, 1999, sits at (1225, 702), still inside 1280 by 720.
    for (int i = 0; i < kImages; ++i) {
      auto* img = Place(canvas, static_cast<float>(i % 50) * 25, static_cast<float>(i / 50) * 18, 24, 16)->AddComponent<Image>();
      img->set_sprite(sprites[i % 16].get());
      images.push_back(img);
    }
    for (int i = 0; i < kTexts; ++i) {
      auto* t = Place(canvas, static_cast<float>(i % 4) * 320, static_cast<float>(i / 4) * 14, 320, 20)->AddComponent<Text>();
      std::string s;
      // Letters and ideographs alternate: text 0 begins with a, U+4E01, c, U+4E03. The ideograph
      // offset is odd and stays odd modulo 300, so all the texts together use 150 ideographs and
      // 26 letters, and glyphs repeat between texts.
      for (int k = 0; k < 20; ++k) s += Utf8(k % 2 ? 0x4E00 + (i * 20 + k) % 300 : 'a' + (i + k) % 26);
      t->set_fontSize(14);
      t->set_text(s);
      t->set_horizontalOverflow(HorizontalWrapMode::Overflow);
      texts.push_back(t);
    }
    // This has to follow the setup of every object, since the raw GL benchmark reads the geometry
    // it generates.
    player->Step(1.0f / 60);  // built and drawn once
  }
};

void BM_Canvas_Engine(benchmark::State& state) {
  StartDevice();
  CanvasScene scene;
  RectTransform* moving = scene.images[0]->rectTransform();
  // Read after the scene has been built and drawn once, so those first uploads stay out of the
  // per-frame figure.
  const long uploads = CanvasDrawing::uploadCount();
  float x = 0;
  for (auto _ : state) {
    // x runs 1, 2, up to 101, then back to 0, so it differs from the previous frame's value each
    // time. y stays 0 because image 0 is in the bottom row.
    if (state.range(0) == 1) moving->set_anchoredPosition({x = x > 100 ? 0 : x + 1, 0});
    RenderPipeline::RenderFrame();
    // Waits until the GPU has finished, so an iteration covers the drawing and not just queuing
    // the commands.
    glFinish();
  }
  state.counters["uploads_per_frame"] =
      static_cast<double>(CanvasDrawing::uploadCount() - uploads) / static_cast<double>(state.iterations());
  // The count from the last frame drawn, not an average like the uploads.
  state.counters["draws"] = CanvasDrawing::lastBatchCount();
}
BENCHMARK(BM_Canvas_Engine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same quads by hand: one vertex buffer per texture (the images' atlas, the font's),
// the UI program, a clear and two draws.
void BM_Canvas_RawGL(benchmark::State& state) {
  StartDevice();
  CanvasScene scene;
  VertexHelper image_quads, text_quads;
  // Appends one graphic's geometry to a shared buffer. Positions are moved to world space on a
  // copy of each vertex, which is why _ObjectToWorld can be the identity below. Indices are
  // shifted by the vertices already there: with four present, index 2 becomes 6.
  auto gather = [](Graphic* g, VertexHelper& into) {
    const CanvasRenderer* cr = g->gameObject()->GetComponent<CanvasRenderer>();
    const Matrix4x4& m = g->transform()->localToWorldMatrix();
    const int base = into.currentVertCount();
    for (UIVertex v : cr->vertices()) {
      v.position = m.MultiplyPoint3x4(v.position);
      into.AddVert(v);
    }
    for (size_t i = 0; i + 2 < cr->indices().size(); i += 3)
      into.AddTriangle(base + static_cast<int>(cr->indices()[i]), base + static_cast<int>(cr->indices()[i + 1]),
                       base + static_cast<int>(cr->indices()[i + 2]));
  };
  for (Image* i : scene.images) gather(i, image_quads);
  for (Text* t : scene.texts) gather(t, text_quads);
  Mesh images, texts;
  image_quads.FillMesh(images, 0);
  text_quads.FillMesh(texts, 0);
  Shader* shader = Shader::Find("UI/Default");
  const ShaderProgram* program = ShaderLibrary::Program(*shader, 0, {});
  int w = 0, h = 0;
  Graphics::BindTarget(nullptr, w, h);
  glViewport(0, 0, w, h);
  glUseProgram(program->program);
  // One world unit is one pixel at the resolution set in StartDevice, and the wide depth range
  // keeps the quads from being cut off by z.
  const Matrix4x4 vp = Matrix4x4::Ortho(0, 1280, 0, 720, -100000, 100000);
  // glUniform calls act on the program in use, so they must come after glUseProgram.
  glUniformMatrix4fv(glGetUniformLocation(program->program, "_MatrixVP"), 1, GL_FALSE, vp.m);
  glUniformMatrix4fv(glGetUniformLocation(program->program, "_ObjectToWorld"), 1, GL_FALSE, Matrix4x4::identity.m);
  // Neutral values: texture scale 1 with offset 0, a white tint, and a clip rectangle too large to
  // cut anything.
  const float st[4] = {1, 1, 0, 0}, white[4] = {1, 1, 1, 1}, clip[4] = {-1e30f, -1e30f, 1e30f, 1e30f};
  glUniform4fv(glGetUniformLocation(program->program, "_MainTex_ST"), 1, st);
  glUniform4fv(glGetUniformLocation(program->program, "_Color"), 1, white);
  glUniform4fv(glGetUniformLocation(program->program, "_ClipRect"), 1, clip);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Without a depth test the draw order decides what is on top, so the images must be drawn before
  // the texts.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  const unsigned atlas = DeviceTextures::Resolve(scene.atlas.get()).name;
  // Resolved after the scene's first step, when the texts have been laid out. No font is set on
  // them, so the default font's atlas is the one used.
  const unsigned glyphs = DeviceTextures::Resolve(Font::defaultFont()->atlas()).name;
  for (auto _ : state) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, atlas);
    images.Bind();
    // The null pointer means byte offset 0 in the index buffer that Bind has bound.
    glDrawElements(GL_TRIANGLES, images.indexCount(), images.glIndexType(), nullptr);
    glBindTexture(GL_TEXTURE_2D, glyphs);
    texts.Bind();
    glDrawElements(GL_TRIANGLES, texts.indexCount(), texts.glIndexType(), nullptr);
    glFinish();
  }
}
BENCHMARK(BM_Canvas_RawGL)->Unit(benchmark::kMicrosecond);

constexpr int kCjk = 2000;
constexpr int kCjkSize = 24;

// 2,000 different ideographs, U+4E00 to U+55CF, so no glyph is a repeat within the text.
std::string CjkText() {
  std::string s;
  for (int i = 0; i < kCjk; ++i) s += Utf8(0x4E00 + i);
  return s;
}

// The zero height relies on vertical overflow to keep the lines. If each glyph advances the full
// 24 pixels, a 1200 wide line holds 50 of them and the text takes 40 lines.
TextGenerationSettings CjkSettings(Font* font) {
  TextGenerationSettings s;
  s.font = font;
  s.fontSize = kCjkSize;
  s.generationExtents = {1200, 0};
  s.verticalOverflow = VerticalWrapMode::Overflow;
  return s;
}

// A new font each time, so every glyph is rasterised for the first time.
void BM_CjkFirstLayout_Engine(benchmark::State& state) {
  const std::string text = CjkText();
  const std::string path = Font::defaultFont()->facePath();
  static int n = 0;  // across repetitions too: a name made before would be that font again
  for (auto _ : state) {
    Font* font = Font::CreateFromFile("bench" + std::to_string(n++), path);
    TextGenerator gen;
    gen.Populate(text, CjkSettings(font));
    benchmark::DoNotOptimize(gen.verts().data());
  }
}
// The fixed count limits how many fonts are created, one per iteration, instead of leaving the
// number to the library.
BENCHMARK(BM_CjkFirstLayout_Engine)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_CjkFirstLayout_FreeType(benchmark::State& state) {
  const std::string path = Font::defaultFont()->facePath();
  FT_Library lib = nullptr;
  FT_Init_FreeType(&lib);
  // The face is opened and closed in each iteration to match the new font above, while the library
  // is initialised once outside the timing.
  for (auto _ : state) {
    FT_Face face = nullptr;
    FT_New_Face(lib, path.c_str(), 0, &face);
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face, 0, kCjkSize);
    long coverage = 0;
    for (int i = 0; i < kCjk; ++i) {
      FT_Load_Char(face, 0x4E00 + i, FT_LOAD_RENDER);
      // Sums bitmap heights merely to have a result that depends on every glyph. Each load
      // overwrites the face's single glyph slot, so nothing is kept.
      coverage += face->glyph->bitmap.rows;
    }
    benchmark::DoNotOptimize(coverage);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
}
BENCHMARK(BM_CjkFirstLayout_FreeType)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_CjkLayoutAgain_Engine(benchmark::State& state) {
  const std::string text = CjkText();
  Font* font = Font::CreateFromFile("bench-again", Font::defaultFont()->facePath());
  TextGenerator gen;
  // Rasterises everything before the timing starts. The counter is read afterwards, so it reports
  // 0 as long as the loop finds each glyph ready.
  gen.Populate(text, CjkSettings(font));
  const long rasterised = font->rasterisedCount();
  for (auto _ : state) {
    gen.Populate(text, CjkSettings(font));
    benchmark::DoNotOptimize(gen.verts().data());
  }
  state.counters["rasterised"] = static_cast<double>(font->rasterisedCount() - rasterised);
}
BENCHMARK(BM_CjkLayoutAgain_Engine)->Unit(benchmark::kMillisecond);

}  // namespace
