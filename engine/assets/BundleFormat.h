// The asset bundle container (docs/bundle-format.md): writing a whole file, and checked
// parsing of its header and index.
//
//   std::vector<uint8_t> file = engine::BundleFormat::Write("ui/login", entries, {"common"});
//   engine::BundleFormat::Header header;
//   std::string error = engine::BundleFormat::ParseHeader(first_44_bytes, file_size, header);
//   engine::BundleIndex index;
//   error = engine::BundleFormat::ParseIndex(header, index_bytes, index);   // "" when sound
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What an entry's bytes hold; the values are the file's.
enum class BundleEntryKind : uint8_t {
  Text = 1,              // raw bytes (text or binary data)
  Texture = 2,           // a PNG file
  SpriteAtlas = 3,       // atlas description JSON plus its PNG
  Material = 4,          // material JSON
  ScriptableObject = 5,  // {"type": ..., "record": ...}
  Template = 6,          // object tree in the scene-data format
  Manifest = 7,          // the bundle manifest JSON
  AnimationClip = 8,     // clip JSON (docs/animation.md)
  AnimatorController = 9,  // controller JSON
  Timeline = 10,         // timeline JSON
};

const char* BundleEntryKindName(BundleEntryKind kind);

struct BundleEntry {
  std::string name;  // file name with extension, unique in the bundle
  BundleEntryKind kind = BundleEntryKind::Text;
  uint64_t offset = 0;  // from the start of the file
  uint64_t length = 0;
  uint32_t crc = 0;  // CRC-32 of the entry's bytes
};

struct BundleIndex {
  std::string bundle_name;
  std::vector<BundleEntry> entries;
  std::vector<std::string> dependencies;  // direct dependencies, as the builder wrote them
};

class BundleFormat {
 public:
  static constexpr char kMagic[8] = {'F', 'R', 'L', 'B', 'N', 'D', 'L', '\0'};
  static constexpr uint32_t kVersion = 1;
  static constexpr size_t kHeaderSize = 44;
  // An index past this is refused before anything is allocated for it.
  static constexpr uint32_t kMaxIndexSize = 64u << 20;

  struct Header {
    uint32_t entry_count = 0;
    uint32_t dependency_count = 0;
    uint32_t index_size = 0;
    uint32_t index_crc = 0;
    uint64_t file_size = 0;
  };

  struct Input {
    std::string name;
    BundleEntryKind kind = BundleEntryKind::Text;
    std::vector<uint8_t> data;
  };

  // The whole file: header, index, then the entries' bytes in the given order. Throws
  // std::invalid_argument for names the format cannot hold (empty, over 65535 bytes,
  // duplicate entry names).
  static std::vector<uint8_t> Write(const std::string& bundle_name, const std::vector<Input>& entries,
                                    const std::vector<std::string>& dependencies);

  // Checks the fixed header against the file's real size; empty when sound.
  static std::string ParseHeader(std::span<const uint8_t> header_bytes, uint64_t actual_file_size,
                                 Header& out);
  // Checks and reads the index that follows the header; every offset and length is checked
  // against the file size. Empty when sound.
  static std::string ParseIndex(const Header& header, std::span<const uint8_t> index_bytes,
                                BundleIndex& out);
};

}  // namespace engine
