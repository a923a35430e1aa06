// Test helpers for asset code: a temporary folder that cleans up after itself, and tiny PNGs.
//
//   engine::asset_testing::TempFolder dir;
//   std::string path = dir.Write("AssetBundle/ui", bytes);   // folders made as needed
//   auto png = engine::asset_testing::MakePng(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include "engine/assets/PngCodec.h"
#include "engine/math/Color.h"

namespace engine::asset_testing {

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferrule_assets_XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_root = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& root() const { return m_root; }
  std::string Path(std::string_view rel) const { return m_root + "/" + std::string(rel); }

  std::string Write(std::string_view rel, const std::vector<uint8_t>& bytes) const {
    const std::string path = Path(rel);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string Write(std::string_view rel, std::string_view text) const {
    return Write(rel, std::vector<uint8_t>(text.begin(), text.end()));
  }
  std::vector<uint8_t> Read(std::string_view rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string m_root;
};

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A PNG of width x height from pixels given top row first.
inline std::vector<uint8_t> MakePng(int width, int height, const std::vector<Color32>& top_down) {
  std::vector<uint8_t> rgba;
  for (const Color32& c : top_down) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  return PngCodec::Encode(width, height, rgba);
}

// A PNG of one colour.
inline std::vector<uint8_t> MakeSolidPng(int width, int height, Color32 color) {
  return MakePng(width, height, std::vector<Color32>(static_cast<size_t>(width) * height, color));
}

// A JPEG (quality 95) of width x height from pixels given top row first; alpha is dropped.
// components 1 makes a grey picture from the red channel.
inline std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<Color32>& top_down,
                                     int components = 3) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);  // test input is always valid
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * components);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color32& c = top_down[static_cast<size_t>(y) * width + x];
      if (components == 1) {
        row[x] = c.r;
      } else {
        row[x * 3] = c.r;
        row[x * 3 + 1] = c.g;
        row[x * 3 + 2] = c.b;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> bytes(out, out + size);
  free(out);
  return bytes;
}

}  // namespace engine::asset_testing
