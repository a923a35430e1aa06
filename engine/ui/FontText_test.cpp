// Texts in the installed face: metrics from FreeType, glyphs drawn from the atlas.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/RenderTesting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// FreeType's own answer for one code point at a pixel size.
struct Reference {
  // left and top are FreeType's bearings: top counts up from the baseline to the bitmap's first
  // row, so it is not a row index.
  int advance = 0, left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> bitmap;  // rows from the top
  float line_height = 0;
};

// Opens its own library and face on each call, so the answer shares no state with the Font under
// test. The EXPECTs do not stop the function, so path must name a font FreeType can open.
Reference Rasterise(const std::string& path, uint32_t cp, int px) {
  Reference ref;
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&lib), 0);
  EXPECT_EQ(FT_New_Face(lib, path.c_str(), 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  FT_Load_Char(face, cp, FT_LOAD_DEFAULT);
  // The advance is in 26.6 fixed point, and adding 32 before the shift rounds to the nearest
  // pixel: 11.5 pixels is 736, and (736 + 32) >> 6 is 12.
  ref.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
  const FT_Bitmap& b = face->glyph->bitmap;
  ref.left = face->glyph->bitmap_left;
  ref.top = face->glyph->bitmap_top;
  ref.width = static_cast<int>(b.width);
  ref.height = static_cast<int>(b.rows);
  // Rows are stepped by pitch, which may be larger than width, so the copy holds exactly width x
  // height bytes with no padding.
  for (unsigned r = 0; r < b.rows; ++r)
    for (unsigned c = 0; c < b.width; ++c) ref.bitmap.push_back(b.buffer[r * b.pitch + c]);
  // Also 26.6, but divided as a float so a fraction survives: 1504 becomes 23.5.
  ref.line_height = static_cast<float>(face->size->metrics.height) / 64.0f;
  // The face goes before the library that owns it. The glyph slot dies with the face, so
  // everything in ref has to be copied by now.
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return ref;
}

// Tests that need overflow modes or best fit change the copy they get back; fields not set here
// keep their defaults.
TextGenerationSettings FaceSettings(int size, Vector2 extents) {
  TextGenerationSettings s;
  s.font = Font::defaultFont();
  s.fontSize = size;
  s.generationExtents = extents;
  s.pivot = {0, 0};
  return s;
}

TEST(FontTest, UnknownNamesAndArialResolveToTheDefaultFace) {
  Font* arial = Font::CreateDynamic("Arial");
  // Checked first, since two empty paths would compare equal below and prove nothing.
  ASSERT_FALSE(arial->facePath().empty());
  EXPECT_EQ(Font::CreateDynamic("NoSuchFamilyAnywhere")->facePath(), arial->facePath());
  EXPECT_TRUE(Font::CreateDynamic(Font::kFixedFontName)->isFixed());
}

TEST(FontTest, ACorruptFontFileIsAnErrorAndTheDefaultFace) {
  const std::string path = (std::filesystem::temp_directory_path() / "ferrule_corrupt_font.ttf").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "\0\1\0\0garbage that is no font table at all";
  }
  std::vector<std::string> errors;
  // The sink writes into a local vector, so it is removed before the assertions, one of which may
  // leave the test early.
  const int id = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.text);
  });
  Font* f = Font::CreateFromFile("Corrupt", path);
  Log::RemoveSink(id);
  std::filesystem::remove(path);
  // Must stop the test on failure, because the next line indexes errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos);
  EXPECT_EQ(f->facePath(), Font::defaultFont()->facePath());
  EXPECT_GT(f->RequestGlyph('A', 20, FontStyle::Normal)->advance, 0);
}

TEST(FontTest, LayoutUsesTheFaceMetricsAndRasterisesOnlyOnce) {
  Font* font = Font::defaultFont();
  const Reference h = Rasterise(font->facePath(), 'h', 20);
  std::string word = "hhhh";
  TextGenerator gen;
  // Unwrapped: the advances add up.
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth(word, FaceSettings(20, {0, 0})), 4.0f * h.advance);
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight(word, FaceSettings(20, {0, 0})), h.line_height);
  // A size tag rasterises and advances at its size; colour tags colour the glyphs.
  const Reference big = Rasterise(font->facePath(), 'h', 40);
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth("h<size=40>h</size>", FaceSettings(20, {0, 0})),
                  static_cast<float>(h.advance + big.advance));
  // A line holding a bigger size tag is as tall as that size's line; the others keep theirs.
  const float lh40 = Rasterise(font->facePath(), 'h', 40).line_height;
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight("h\nh<size=40>h</size>\nh", FaceSettings(20, {0, 0})),
                  2 * h.line_height + lh40);
  // The two lines need h.line_height + lh40 together. One pixel less keeps only the first line,
  // and exactly that height keeps both, so a line that just fits counts as fitting.
  gen.Populate("h\n<size=40>h</size>", FaceSettings(20, {100, h.line_height + lh40 - 1}));
  EXPECT_EQ(gen.lineCount(), 1);
  gen.Populate("h\n<size=40>h</size>", FaceSettings(20, {100, h.line_height + lh40}));
  ASSERT_EQ(gen.lineCount(), 2);
  // y points up, so the first line's top is the larger value and the gap is the first line's
  // height, not the taller second one's.
  EXPECT_FLOAT_EQ(gen.lines()[0].topY - gen.lines()[1].topY, h.line_height);
  EXPECT_FLOAT_EQ(gen.lines()[1].height, lh40);
  // The rect has zero height, so vertical overflow keeps the lines from being truncated away.
  TextGenerationSettings tall = FaceSettings(20, {0, 0});
  tall.verticalOverflow = VerticalWrapMode::Overflow;
  gen.Populate("h<color=#ff000080>h</color>", tall);
  // Four vertices per glyph: 0 to 3 belong to the first h and 4 to 7 to the tagged one. The
  // untagged h keeps full green, while the tag's green is 00 and its alpha 80 in hex, which is
  // 128.
  ASSERT_EQ(gen.verts().size(), 8u);
  EXPECT_EQ(gen.verts()[0].color.g, 255);
  EXPECT_EQ(gen.verts()[4].color.g, 0);
  EXPECT_EQ(gen.verts()[4].color.a, 128);
  // A no-break space takes a space's room and draws nothing.
  gen.Populate("h\xc2\xa0h", tall);
  // The bytes c2 a0 are one code point in UTF-8. The two h's give 2 x 4 vertices and the space
  // between them adds none.
  EXPECT_EQ(gen.verts().size(), 8u);
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth("h\xc2\xa0h", FaceSettings(20, {0, 0})),
                  gen.GetPreferredWidth("h h", FaceSettings(20, {0, 0})));
  // "hhhh hhhh" wraps in a rect wider than one word but not two.
  gen.Populate(word + " " + word, FaceSettings(20, {6.0f * h.advance, 1000}));
  EXPECT_EQ(gen.lineCount(), 2);
  // Truncated to one whole line.
  gen.Populate(word + " " + word, FaceSettings(20, {6.0f * h.advance, h.line_height * 1.5f}));
  EXPECT_EQ(gen.lineCount(), 1);
  // Best fit: the largest size at which one line of four fits the width.
  TextGenerationSettings fit = FaceSettings(40, {4.0f * h.advance, 1000});
  fit.resizeTextForBestFit = true;
  fit.resizeTextMinSize = 10;
  fit.resizeTextMaxSize = 40;
  // With wrapping on, a larger size could pass by breaking the word over the 1000 pixels of
  // height; overflow makes the width the limit.
  fit.horizontalOverflow = HorizontalWrapMode::Overflow;
  gen.Populate(word, fit);
  // Size 20 fits exactly, as the width is four of its advances, so the search may not end lower.
  // It may end higher, because advances are rounded to whole pixels and a slightly larger size can
  // share the same one.
  EXPECT_GE(gen.fontSizeUsedForBestFit(), 20);
  EXPECT_LE(gen.size().x, 4.0f * h.advance + 1e-3f);
  // Four vertices per drawn glyph; laid out again, nothing new is rasterised.
  const std::string cjk = "金币不足，请前往商城购买。";
  TextGenerationSettings whole = FaceSettings(24, {0, 0});
  whole.verticalOverflow = VerticalWrapMode::Overflow;
  gen.Populate(cjk, whole);
  // Thirteen code points, the two punctuation marks included, since those are drawn as well: 52
  // vertices.
  EXPECT_EQ(gen.verts().size(), 13u * 4);
  // Read after the first Populate, so glyphs rasterised by other tests in this shared font do not
  // matter.
  const long rasterised = font->rasterisedCount();
  gen.Populate(cjk, whole);
  EXPECT_EQ(font->rasterisedCount(), rasterised);
}

// Coverage of a glyph read from the font's atlas, rows from the top as FreeType gives them.
std::vector<uint8_t> AtlasBitmap(Font* font, const Font::Glyph& g) {
  // Fetched through atlas() after the glyph was requested, because that call uploads the pixels
  // added since the last one.
  Texture2D* atlas = font->atlas();
  std::vector<uint8_t> out;
  // The atlas counts rows from the bottom, so r = 0 reads the glyph's highest row. With atlasY 3
  // and height 17 the rows read are 19 down to 3.
  for (int r = 0; r < g.height; ++r)
    for (int c = 0; c < g.width; ++c) out.push_back(atlas->GetPixel32(g.atlasX + c, g.atlasY + g.height - 1 - r).a);
  return out;
}

TEST(FontTest, TheAtlasGrowsKeepingItsGlyphsThenRefillsWhenFull) {
  // A name of its own gives this font its own atlas, so growing and refilling it leaves the
  // default font's glyphs and counts alone.
  Font* font = Font::CreateFromFile("AtlasGrowth", Font::defaultFont()->facePath());
  int rebuilt = 0;
  // Listeners hear about every font, hence the comparison; only rebuilds of this font are counted.
  const int id = Font::AddTextureRebuilt([&](Font* f) { rebuilt += f == font ? 1 : 0; });
  const Reference w = Rasterise(font->facePath(), 'W', 24);
  const Font::Glyph first = *font->RequestGlyph('W', 24, FontStyle::Normal);
  ASSERT_TRUE(first.drawable);
  EXPECT_EQ(AtlasBitmap(font, first), w.bitmap);
  const int start = font->atlasWidth();
  // Each new code point at 200 pixels needs fresh room, so a 256 x 256 atlas soon runs out. The
  // loop ends at the first change of width, by which time more than one rebuild may have run.
  for (uint32_t cp = 0x4E00; font->atlasWidth() == start; ++cp) font->RequestGlyph(cp, 200, FontStyle::Normal);
  EXPECT_GE(rebuilt, 1);
  EXPECT_EQ(AtlasBitmap(font, *font->RequestGlyph('W', 24, FontStyle::Normal)), w.bitmap);  // kept in place
  // Glyphs a quarter of the largest atlas each: the fifth clears it and starts again.
  rebuilt = 0;
  // At 1500 pixels, 4096 leaves room for two glyphs side by side and two rows of them, four in
  // all.
  for (uint32_t cp = 0x4E00; cp < 0x4E00 + 5; ++cp) font->RequestGlyph(cp, 1500, FontStyle::Normal);
  EXPECT_EQ(font->atlasWidth(), Font::kMaxAtlasSize);
  EXPECT_GE(rebuilt, 1);
  const long rasterised = font->rasterisedCount();
  // Copied anew, because the refill may have given the glyph another place and the one in first no
  // longer holds.
  const Font::Glyph again = *font->RequestGlyph('W', 24, FontStyle::Normal);
  EXPECT_EQ(font->rasterisedCount(), rasterised + 1);  // dropped by the refill, made again
  EXPECT_EQ(AtlasBitmap(font, again), w.bitmap);
  // The listener refers to locals of this test, so it must not outlive them.
  Font::RemoveTextureRebuilt(id);
}

class TextDrawTest : public render_testing::RenderTest {};

TEST_F(TextDrawTest, AWhiteGlyphReadsBackAsFreeTypesBitmap) {
  UiComponentTypes::RegisterAll();
  MakeCamera({0, 0, 0, 1});
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("Label");
  auto* text = go->AddComponent<Text>();
  go->transform()->SetParent(canvas->transform(), false);
  auto* rt = text->rectTransform();
  // Anchors and pivot at the bottom-left make the anchored position a plain offset: a vertex at
  // local (x, y) lands on screen pixel (x + 2, y + 10), which the lookups below add back.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_sizeDelta({60, 40});
  rt->set_anchoredPosition({2, 10});
  text->set_fontSize(24);
  text->set_text("W");
  Step();
  const Reference ref = Rasterise(text->font()->facePath(), 'W', 24);
  const std::vector<UIVertex>& v = text->cachedTextGenerator().verts();
  // One glyph is one quad. v[0] gives its left edge, v[1] its top and v[2] its right edge.
  ASSERT_EQ(v.size(), 4u);
  const int x0 = static_cast<int>(std::lround(v[0].position.x)) + 2;
  const int top = static_cast<int>(std::lround(v[1].position.y)) + 10;
  EXPECT_EQ(static_cast<int>(std::lround(v[2].position.x - v[0].position.x)), ref.width);
  // Counted instead of expected per pixel, so a failure is one number and not hundreds of
  // messages.
  int mismatches = 0;
  for (int r = 0; r < ref.height; ++r)
    for (int c = 0; c < ref.width; ++c) {
      // White text over the black background leaves the glyph's coverage in each colour channel,
      // so red compares directly with FreeType's byte. The tolerance of 2 absorbs rounding in
      // blending.
      const int want = ref.bitmap[static_cast<size_t>(r) * ref.width + c];
      // Screen rows count upwards and top is an edge, not a row: with top at 30, bitmap row 0 is
      // pixel row 29 and row 1 is 28.
      const Color32 got = ScreenPixel(x0 + c, top - 1 - r);
      if (std::abs(got.r - want) > 2) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace engine
