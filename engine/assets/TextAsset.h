// A text or raw-bytes asset: the bytes as stored, and the same bytes as text.
//
//   engine::TextAsset* t = bundle->LoadAsset<engine::TextAsset>("Booter.lua");
//   t->text();    // "print('hi')\n"
//   t->bytes();   // the same, as bytes
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TextAsset : public Object {
 public:
  TextAsset(std::string name, std::vector<uint8_t> bytes)
      : Object(std::move(name)), m_bytes(std::move(bytes)) {}

  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  // The bytes taken as UTF-8, unchanged (a leading byte-order mark included).
  std::string text() const { return std::string(m_bytes.begin(), m_bytes.end()); }

 private:
  std::vector<uint8_t> m_bytes;
};

}  // namespace engine
