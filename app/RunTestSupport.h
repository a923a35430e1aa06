// What the run tests read back: a screenshot's pixels and the log lines of a run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"

namespace ferrule::runtest {

using Rgb = std::array<int, 3>;

// A screenshot; positions are pixels from the bottom left, as input files give them.
struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;

  explicit Shot(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(engine::PngCodec::Decode(bytes, w, h, rgba), "") << path;
  }
  // {-1, -1, -1} outside the picture.
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
    const size_t at = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
  }
  // Every second pixel of the box (x0, y0)-(x1, y1) for which test(r, g, b) holds.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        const uint8_t* p = rgba.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        n += test(p[0], p[1], p[2]);
      }
    return n;
  }
  // The centre of the longest run of pixels near colour along row y; -1 when none.
  int RunCentre(int y, Rgb colour, int tolerance) const {
    int best_start = -1, best_length = 0, start = -1;
    for (int x = 0; x <= w; ++x) {
      const bool near = x < w && Near(At(x, y), colour, tolerance);
      if (near && start < 0) start = x;
      if (!near && start >= 0) {
        if (x - start > best_length) best_start = start, best_length = x - start;
        start = -1;
      }
    }
    return best_start < 0 ? -1 : best_start + best_length / 2;
  }
  // The median of each channel over the 61 pixels of row y around x: a thin streak never
  // decides it.
  Rgb Median(int x, int y) const {
    Rgb out{};
    for (int c = 0; c < 3; ++c) {
      std::vector<int> values;
      for (int dx = -30; dx <= 30; ++dx) values.push_back(At(x + dx, y)[c]);
      std::nth_element(values.begin(), values.begin() + 30, values.end());
      out[c] = values[30];
    }
    return out;
  }
  static bool Near(Rgb a, Rgb b, int tolerance) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
  }
};

inline bool HasLine(const engine::ScopedLogCapture& capture, const std::string& text) {
  for (const engine::LogEntry& e : capture.entries())
    if (e.text == text) return true;
  return false;
}

}  // namespace ferrule::runtest
