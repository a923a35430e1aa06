// Fonts by name: a FreeType face found through fontconfig, its glyphs rasterised on demand
// into the font's atlas texture. "Fixed" is the predictable test font: every code point a
// filled box of 0.5 x the size, lines of the size, no face at all.
//
//   engine::Font* f = engine::Font::CreateDynamic("Arial");   // made once, then the same one
//   f->faceFamily();                    // "WenQuanYi Micro Hei" where Arial is not installed
//   const engine::Font::Glyph* g = f->RequestGlyph(U'金', 28, engine::FontStyle::Normal);
//   g->advance;                         // pixels, at 28 pixels per em
//   f->atlas();                         // the texture its texts draw with
//   engine::Font::GetFont("Missing");   // nullptr: never made
//
// A name no installed family has resolves to the default face (the CJK-capable one
// scripts/setup installs). A code point the face lacks comes from a fallback face fontconfig
// finds, else the face's missing-glyph box. Bold and italic are synthesised. The atlas grows
// from 256 x 256 up to 4096 x 4096; when full it is cleared and refilled, and the
// textureRebuilt listeners run (texts mark themselves dirty).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace engine {

enum class FontStyle;

class Font : public Object {
 public:
  static constexpr const char* kDefaultFontName = "Arial";
  static constexpr const char* kFixedFontName = "Fixed";
  static constexpr int kMaxAtlasSize = 4096;

  // One rasterised glyph: pixels, y up from the baseline.
  struct Glyph {
    float advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int atlasX = 0, atlasY = 0;  // bottom-left in the atlas
    bool drawable = false;       // false: takes room, draws nothing
  };

  ~Font() override;

  // The font of that name, made on first request; fonts live for the process. An empty
  // name gives the default font.
  static Font* CreateDynamic(std::string_view name);
  // A face from a file under name; a file that does not load is an error line naming it,
  // and the font uses the default face.
  static Font* CreateFromFile(std::string_view name, const std::string& path);
  // The font of that name if one was made, else nullptr.
  static Font* GetFont(std::string_view name);
  // The font texts use when none is set.
  static Font* defaultFont() { return CreateDynamic(kDefaultFontName); }

  bool dynamic() const { return true; }
  bool isFixed() const { return m_fixed; }
  // The face's family and file ("" for Fixed or when no face loads).
  const std::string& faceFamily() const { return m_family; }
  const std::string& facePath() const { return m_path; }

  // Pixel metrics at a size in pixels per em.
  float LineHeight(int pixel_size);
  float Ascender(int pixel_size);
  float Kerning(uint32_t left, uint32_t right, int pixel_size);
  // Rasterised into the atlas on first request at that size and style.
  const Glyph* RequestGlyph(uint32_t code_point, int pixel_size, FontStyle style);
  // Glyphs rasterised since start (laying a text out again rasterises none).
  long rasterisedCount() const { return m_rasterised; }

  // The atlas texture (white, coverage in alpha); uploads the pixels added since last call.
  Texture2D* atlas();
  int atlasWidth() const { return m_atlas_w; }
  int atlasHeight() const { return m_atlas_h; }
  // Changes whenever glyph places change (growth or a refill).
  int atlasGeneration() const { return m_generation; }

  // One loaded FreeType face (Font.cpp).
  struct Face;

  static int AddTextureRebuilt(std::function<void(Font*)> listener);
  static void RemoveTextureRebuilt(int id);

 private:
  explicit Font(std::string name);
  void LoadFace(const std::string& path, int index);
  void ResolveByName();
  // A place for a w x h bitmap; false when it cannot fit even an empty full-size atlas.
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  void Refill();
  Face* FaceFor(uint32_t code_point, unsigned& glyph_index);

  bool m_fixed = false;
  std::string m_family, m_path;
  std::unique_ptr<Face> m_face;
  std::unordered_map<uint32_t, Face*> m_fallback_of;
  std::unordered_map<uint64_t, Glyph> m_glyphs;
  std::unordered_map<int, bool> m_warned_size;
  // Coverage, rows from the bottom, m_atlas_w x m_atlas_h. Zeroed by calloc, so the pages
  // no glyph has reached yet cost nothing.
  struct FreeBytes {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t, FreeBytes> m_pixels;
  uint8_t* Pixels();
  size_t PixelCount() const { return static_cast<size_t>(m_atlas_w) * static_cast<size_t>(m_atlas_h); }
  std::unique_ptr<Texture2D> m_atlas;
  bool m_atlas_dirty = true;
  int m_atlas_w = 256, m_atlas_h = 256;
  int m_shelf_x = 0, m_shelf_y = 0, m_shelf_h = 0;
  int m_generation = 0;
  long m_rasterised = 0;
};

}  // namespace engine
