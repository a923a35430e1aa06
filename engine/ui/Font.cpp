// Fonts: the table by name, faces through fontconfig and FreeType, and the glyph atlas.
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

// Owns one FreeType face. Fallback faces are shared between fonts, so the size set last may be
// another font's: call SetSize before reading metrics or loading a glyph.
struct Font::Face {
  FT_Face face = nullptr;
  int pixel_size = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  void SetSize(int px) {
    // The skip is right as long as the size is changed nowhere but here. 0 means that none has
    // been set yet.
    if (px == pixel_size) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    pixel_size = px;
  }
};

namespace {

// The default face's family: one font with Latin and CJK (fonts-wqy-microhei).
constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";
// No glyph is rasterised above this many pixels per em (a text is at most 300 x its scale).
constexpr int kMaxPixelSize = 2048;

// Started on first use and kept open for the whole run. A failed start is logged once and leaves
// null, which LoadFace checks.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) Log::Error("FreeType did not start: no text is drawn");
    return lib;
  }();
  return library;
}

// The std::less<> comparator lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Fonts() {
  // Never destroyed: handles to fonts may outlive static destruction order.
  static auto* fonts = new std::map<std::string, std::unique_ptr<Font>, std::less<>>();
  return *fonts;
}

std::map<int, std::function<void(Font*)>>& RebuiltListeners() {
  static auto* listeners = new std::map<int, std::function<void(Font*)>>();
  return *listeners;
}

// Fontconfig's configuration, loaded once; freed at exit (only file names are kept from it).
void EnsureFontconfig() {
  static const bool ready = [] {
    const bool ok = FcInit() == FcTrue;
    std::atexit([] { FcFini(); });
    return ok;
  }();
  (void)ready;
}

// The file fontconfig picks for a pattern, and the family it has; false when none.
bool Match(FcPattern* pattern, std::string& path, int& index, std::string& family) {
  EnsureFontconfig();
  // Both substitutions must come before the match, as fontconfig expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool ok = false;
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The string belongs to match, so it is copied before match is destroyed.
      path = reinterpret_cast<const char*>(file);
      index = 0;
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      family = FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch ? reinterpret_cast<const char*>(fam) : "";
      ok = true;
    }
    FcPatternDestroy(match);
  }
  // The pattern is used up whatever the result: callers make a new one for each call and must not
  // destroy it themselves.
  FcPatternDestroy(pattern);
  return ok;
}

bool SameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Code points fit in the low 21 bits, the size starts at bit 21 and the style at bit 40. With
// sizes clamped to 2048 the parts cannot overlap. 'A' (65) at 32 pixels with style 0 gives 32 x
// 2^21 + 65 = 67108929.
uint64_t GlyphKey(uint32_t cp, int px, FontStyle style) {
  return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(px) << 21) | (static_cast<uint64_t>(style) << 40);
}

// Fallback faces by file, shared by every font.
std::map<std::string, std::unique_ptr<Font::Face>>* g_fallbacks = nullptr;

}  // namespace

Font::Font(std::string name) : Object(std::move(name)) {}
Font::~Font() = default;

// The same name gives the same font, and an empty name means the default one. The table owns the
// font; the plain pointer stays good because the map holds it through a unique_ptr.
Font* Font::CreateDynamic(std::string_view name) {
  if (name.empty()) name = kDefaultFontName;
  auto& fonts = Fonts();
  if (auto it = fonts.find(name); it != fonts.end()) return it->second.get();
  auto font = std::unique_ptr<Font>(new Font(std::string(name)));
  Font* raw = font.get();
  fonts.emplace(std::string(name), std::move(font));
  // The fixed font gets no face: its metrics come from the pixel size alone, whatever fonts are
  // installed.
  if (name == kFixedFontName) raw->m_fixed = true;
  else raw->ResolveByName();
  return raw;
}

// A name already in the table wins, and path is then not looked at.
Font* Font::CreateFromFile(std::string_view name, const std::string& path) {
  auto& fonts = Fonts();
  if (auto it = fonts.find(name); it != fonts.end()) return it->second.get();
  auto font = std::unique_ptr<Font>(new Font(std::string(name)));
  Font* raw = font.get();
  fonts.emplace(std::string(name), std::move(font));
  raw->LoadFace(path, 0);
  if (raw->m_face == nullptr) {
    Log::Error("font file '" + path + "' does not load; the default face is used");
    raw->ResolveByName();
  }
  return raw;
}

// Looks up without creating; null for a name that was never made.
Font* Font::GetFont(std::string_view name) {
  auto& fonts = Fonts();
  auto it = fonts.find(name);
  return it != fonts.end() ? it->second.get() : nullptr;
}

// Failure is silent and leaves m_face as it was, so callers test m_face afterwards and do the
// logging.
void Font::LoadFace(const std::string& path, int index) {
  if (Library() == nullptr) return;
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), path.c_str(), index, &face) != 0 || face == nullptr) return;
  // Glyphs are wanted at arbitrary pixel sizes, which a face with fixed bitmap sizes cannot give.
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return;
  }
  m_face = std::make_unique<Face>();
  m_face->face = face;
  m_path = path;
  m_family = face->family_name ? face->family_name : "";
}

void Font::ResolveByName() {
  std::string path, family;
  int index = 0;
  const std::string name = this->name() == kDefaultFontName || this->name().empty() ? kDefaultFamily : this->name();
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Only a family of that very name counts; anything else is the default face.
  if (!Match(p, path, index, family) || !SameFamily(family, name)) {
    // A second pattern is needed because Match has destroyed the first.
    FcPattern* d = FcPatternCreate();
    FcPatternAddString(d, FC_FAMILY, reinterpret_cast<const FcChar8*>(kDefaultFamily));
    FcPatternAddString(d, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    if (!Match(d, path, index, family)) {
      Log::Error("no font face for '" + this->name() + "': texts in it draw nothing");
      return;
    }
  }
  LoadFace(path, index);
  if (m_face == nullptr) Log::Error("font file '" + path + "' does not load; '" + this->name() + "' draws nothing");
}

// Tries the font's own face, then the remembered answer, then fontconfig. A glyph index of 0 is
// FreeType's missing glyph, so it stands for "not found" throughout.
Font::Face* Font::FaceFor(uint32_t cp, unsigned& glyph_index) {
  glyph_index = m_face ? FT_Get_Char_Index(m_face->face, cp) : 0;
  if (glyph_index != 0 || m_face == nullptr) return m_face.get();
  // A null entry records that no fallback was found, which spares repeating the costly search.
  if (auto it = m_fallback_of.find(cp); it != m_fallback_of.end()) {
    if (it->second) glyph_index = FT_Get_Char_Index(it->second->face, cp);
    return glyph_index != 0 ? it->second : m_face.get();
  }
  // A face fontconfig finds with the code point, shared across fonts.
  Face* found = nullptr;
  FcPattern* p = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, cp);
  FcPatternAddCharSet(p, FC_CHARSET, set);
  // The pattern holds its own reference to the set, so ours can go at once.
  FcCharSetDestroy(set);
  std::string path, family;
  int index = 0;
  if (Match(p, path, index, family) && path != m_path) {
    if (g_fallbacks == nullptr) g_fallbacks = new std::map<std::string, std::unique_ptr<Face>>();
    // One file can hold several faces, so the index is part of the key.
    auto& slot = (*g_fallbacks)[path + "#" + std::to_string(index)];
    if (!slot) {
      FT_Face face = nullptr;
      if (FT_New_Face(Library(), path.c_str(), index, &face) == 0 && face != nullptr) {
        slot = std::make_unique<Face>();
        slot->face = face;
      }
    }
    // Fontconfig returns its nearest match even when that lacks the character, so the face itself
    // is asked.
    if (slot && FT_Get_Char_Index(slot->face, cp) != 0) found = slot.get();
  }
  m_fallback_of[cp] = found;
  if (found != nullptr) {
    glyph_index = FT_Get_Char_Index(found->face, cp);
    return found;
  }
  glyph_index = 0;  // the missing-glyph box
  return m_face.get();
}

// FreeType metrics are in 64ths of a pixel: a height of 1216 is 19 pixels.
float Font::LineHeight(int px) {
  if (m_fixed || m_face == nullptr) return static_cast<float>(px);
  m_face->SetSize(std::clamp(px, 1, kMaxPixelSize));
  return static_cast<float>(m_face->face->size->metrics.height) / 64.0f;
}

float Font::Ascender(int px) {
  if (m_fixed || m_face == nullptr) return static_cast<float>(px) * 0.8f;
  m_face->SetSize(std::clamp(px, 1, kMaxPixelSize));
  return static_cast<float>(m_face->face->size->metrics.ascender) / 64.0f;
}

float Font::Kerning(uint32_t left, uint32_t right, int px) {
  if (m_fixed || m_face == nullptr || !FT_HAS_KERNING(m_face->face)) return 0;
  const FT_UInt a = FT_Get_Char_Index(m_face->face, left), b = FT_Get_Char_Index(m_face->face, right);
  // Kerning needs both characters in the font's own face; a pair with a fallback glyph gets none.
  if (a == 0 || b == 0) return 0;
  m_face->SetSize(std::clamp(px, 1, kMaxPixelSize));
  FT_Vector k{};
  if (FT_Get_Kerning(m_face->face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
  return static_cast<float>(k.x) / 64.0f;
}

// Results are cached, glyphs that fail to load or draw included, so those are not tried again
// until a refill. The pointer leads into m_glyphs, which Refill clears, so don't keep it across
// later requests.
const Font::Glyph* Font::RequestGlyph(uint32_t cp, int px, FontStyle style) {
  px = std::clamp(px, 1, kMaxPixelSize);
  const uint64_t key = GlyphKey(cp, px, style);
  if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
  Glyph g;
  if (m_fixed || m_face == nullptr) {
    g.advance = 0.5f * static_cast<float>(px);
    return &m_glyphs.emplace(key, g).first->second;
  }
  unsigned index = 0;
  Face* face = FaceFor(cp, index);
  face->SetSize(px);
  if (FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT) != 0) return &m_glyphs.emplace(key, g).first->second;
  FT_GlyphSlot slot = face->face->glyph;
  const int s = static_cast<int>(style);
  // The style is read as bits: 1 emboldens, 2 slants, 3 does both. This comes before the advance
  // is read because emboldening widens it.
  if (s & 1) FT_GlyphSlot_Embolden(slot);
  if (s & 2) FT_GlyphSlot_Oblique(slot);
  // Rounds 64ths to whole pixels: 672, or 10.5 pixels, becomes (672 + 32) >> 6 = 11.
  g.advance = static_cast<float>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    return &m_glyphs.emplace(key, g).first->second;
  ++m_rasterised;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  // A space has an empty bitmap: it keeps its advance and takes no atlas room.
  if (g.width > 0 && g.height > 0) {
    int x = 0, y = 0;
    // Place may grow or refill the atlas, and both raise the generation; the number taken here
    // shows afterwards whether that happened.
    const int generation = m_generation;
    // The extra pixel each way leaves a gap on the right and top between neighbouring glyphs.
    if (!Place(g.width + 1, g.height + 1, x, y)) {
      if (!m_warned_size[px]) {
        m_warned_size[px] = true;
        Log::Warning("font '" + name() + "': a glyph at size " + std::to_string(px) +
                     " does not fit an empty atlas and is not drawn");
      }
    } else {
      // A refill during the placement dropped every glyph: load this one again.
      if (generation != m_generation && m_glyphs.empty()) {
        face->SetSize(px);
        FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT);
        slot = face->face->glyph;
        if (s & 1) FT_GlyphSlot_Embolden(slot);
        if (s & 2) FT_GlyphSlot_Oblique(slot);
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
      }
      const FT_Bitmap& b = slot->bitmap;
      const int w = std::min<int>(g.width, static_cast<int>(b.width)), h = std::min<int>(g.height, static_cast<int>(b.rows));
      for (int r = 0; r < h; ++r) {
        const unsigned char* src = b.buffer + static_cast<ptrdiff_t>(r) * b.pitch;
        // FreeType's first row is the top one, while atlas rows run upward: for a glyph 10 high,
        // row 0 goes to y + 9 and row 9 to y.
        const int ay = y + (g.height - 1 - r);
        std::memcpy(Pixels() + static_cast<size_t>(ay) * m_atlas_w + x, src, static_cast<size_t>(w));
      }
      g.atlasX = x;
      g.atlasY = y;
      g.drawable = true;
      m_atlas_dirty = true;
    }
  }
  return &m_glyphs.emplace(key, g).first->second;
}

// Packs glyphs left to right on shelves, opening a new shelf above when the row is full, and
// retries after each growth or refill.
bool Font::Place(int w, int h, int& x, int& y) {
  // Without this check, a glyph larger than the largest atlas would refill forever.
  if (w > kMaxAtlasSize || h > kMaxAtlasSize) return false;
  for (;;) {
    if (m_shelf_x + w > m_atlas_w) {
      m_shelf_y += m_shelf_h;
      m_shelf_x = 0;
      m_shelf_h = 0;
    }
    if (m_shelf_x + w <= m_atlas_w && m_shelf_y + h <= m_atlas_h) {
      x = m_shelf_x;
      y = m_shelf_y;
      m_shelf_x += w;
      m_shelf_h = std::max(m_shelf_h, h);
      return true;
    }
    // Growing comes first because it keeps the cached glyphs; a refill throws them away.
    if (m_atlas_w < kMaxAtlasSize || m_atlas_h < kMaxAtlasSize) Grow();
    else Refill();
  }
}

namespace {

uint8_t* ZeroedBytes(size_t n) {
  auto* p = static_cast<uint8_t*>(std::calloc(n, 1));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

// The bytes come from calloc, so they must go back through free rather than delete.
void Font::FreeBytes::operator()(uint8_t* p) const { std::free(p); }

uint8_t* Font::Pixels() {
  if (!m_pixels) m_pixels.reset(ZeroedBytes(PixelCount()));
  return m_pixels.get();
}

void Font::Grow() {
  const int nw = std::min(kMaxAtlasSize, m_atlas_w * 2), nh = std::min(kMaxAtlasSize, m_atlas_h * 2);
  std::unique_ptr<uint8_t, FreeBytes> grown(ZeroedBytes(static_cast<size_t>(nw) * static_cast<size_t>(nh)));
  if (m_pixels)
    for (int y = 0; y < m_atlas_h; ++y)
      std::memcpy(grown.get() + static_cast<size_t>(y) * nw, m_pixels.get() + static_cast<size_t>(y) * m_atlas_w,
                  static_cast<size_t>(m_atlas_w));
  // Shelves keep their places; the new room to the right starts a fresh column of shelves.
  m_shelf_y = m_atlas_h == nh ? m_shelf_y : m_atlas_h;
  m_shelf_x = 0;
  m_shelf_h = 0;
  // Buffer and sizes are replaced before the listeners run, so they already see the new atlas.
  m_pixels = std::move(grown);
  m_atlas_w = nw;
  m_atlas_h = nh;
  // Glyph pixel positions stay valid, but as fractions of the atlas they have changed, so text
  // built earlier is out of date.
  ++m_generation;
  m_atlas_dirty = true;
  // Loops over a copy of the map, so a listener may add or remove listeners.
  for (auto& [id, l] : std::map(RebuiltListeners())) l(this);
}

void Font::Refill() {
  // Old positions would point at cleared pixels, so the glyphs are dropped too; they are
  // rasterised again on request.
  m_glyphs.clear();
  if (m_pixels) std::memset(m_pixels.get(), 0, PixelCount());
  m_shelf_x = m_shelf_y = m_shelf_h = 0;
  ++m_generation;
  m_atlas_dirty = true;
  for (auto& [id, l] : std::map(RebuiltListeners())) l(this);
}

// Null for a font without a face. The texture is replaced when the atlas size changes, so callers
// should ask again rather than keep the pointer; pixels are uploaded just when marked dirty.
Texture2D* Font::atlas() {
  if (m_fixed || m_face == nullptr) return nullptr;
  const uint8_t* coverage = Pixels();
  if (!m_atlas || m_atlas->width() != m_atlas_w || m_atlas->height() != m_atlas_h) {
    m_atlas = std::make_unique<Texture2D>(m_atlas_w, m_atlas_h, "Font Texture " + name());
    m_atlas->set_filterMode(FilterMode::Point);
    m_atlas_dirty = true;
  }
  if (m_atlas_dirty) {
    // The device copy is white with the coverage in alpha.
    std::vector<uint8_t> rgba(PixelCount() * 4, 255);
    for (size_t i = 0; i < PixelCount(); ++i) rgba[i * 4 + 3] = coverage[i];
    m_atlas->LoadRawTextureData(rgba);
    m_atlas->Apply(false);
    m_atlas_dirty = false;
  }
  return m_atlas.get();
}

// Listeners are shared by all fonts, and the argument tells which font changed. The returned id,
// counting from 1, is what RemoveTextureRebuilt takes.
int Font::AddTextureRebuilt(std::function<void(Font*)> listener) {
  static int next = 1;
  RebuiltListeners()[next] = std::move(listener);
  return next++;
}

// An id that is not registered is ignored.
void Font::RemoveTextureRebuilt(int id) { RebuiltListeners().erase(id); }

}  // namespace engine
