// Writing and checked reading of the bundle container.
#include "engine/assets/BundleFormat.h"

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "engine/assets/Crc32.h"

namespace engine {

namespace {

// Smallest encodings, used to bound counts by the index size before allocating.
constexpr size_t kMinEntrySize = 2 + 1 + 1 + 8 + 8 + 4;
constexpr size_t kMinNameSize = 2 + 1;

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void SetU64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutName(std::vector<uint8_t>& out, const std::string& name, const char* what) {
  if (name.empty() || name.size() > 0xFFFF || name.find('\0') != std::string::npos) {
    throw std::invalid_argument(std::string("bundle ") + what + " name '" + name +
                                "' is empty, too long or holds a NUL");
  }
  PutU16(out, static_cast<uint16_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}

// Bounds-checked little-endian reads over a byte range; every read fails once out of bytes.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  bool U8(uint8_t& v) {
    if (m_bytes.size() - m_pos < 1) return false;
    v = m_bytes[m_pos++];
    return true;
  }
  bool U16(uint16_t& v) {
    uint64_t w;
    if (!Read(2, w)) return false;
    v = static_cast<uint16_t>(w);
    return true;
  }
  bool U32(uint32_t& v) {
    uint64_t w;
    if (!Read(4, w)) return false;
    v = static_cast<uint32_t>(w);
    return true;
  }
  bool U64(uint64_t& v) { return Read(8, v); }
  bool Name(std::string& s) {
    uint16_t len;
    if (!U16(len) || len == 0 || m_bytes.size() - m_pos < len) return false;
    s.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), len);
    m_pos += len;
    return s.find('\0') == std::string::npos;
  }
  size_t remaining() const { return m_bytes.size() - m_pos; }

 private:
  bool Read(size_t width, uint64_t& v) {
    if (m_bytes.size() - m_pos < width) return false;
    v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(m_bytes[m_pos + i]) << (8 * i);
    m_pos += width;
    return true;
  }
  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
};

bool KnownKind(uint8_t kind) { return kind >= 1 && kind <= 7; }

}  // namespace

const char* BundleEntryKindName(BundleEntryKind kind) {
  switch (kind) {
    case BundleEntryKind::Text: return "text";
    case BundleEntryKind::Texture: return "texture";
    case BundleEntryKind::SpriteAtlas: return "sprite atlas";
    case BundleEntryKind::Material: return "material";
    case BundleEntryKind::ScriptableObject: return "scriptable object";
    case BundleEntryKind::Template: return "template";
    case BundleEntryKind::Manifest: return "manifest";
  }
  return "unknown";
}

// -- Writing --------------------------------------------------------------------------

std::vector<uint8_t> BundleFormat::Write(const std::string& bundle_name,
                                         const std::vector<Input>& entries,
                                         const std::vector<std::string>& dependencies) {
  std::unordered_set<std::string> seen;
  for (const Input& e : entries) {
    if (!seen.insert(e.name).second) {
      throw std::invalid_argument("bundle '" + bundle_name + "' holds two entries named '" + e.name + "'");
    }
  }

  // The index first, with offsets patched in once its size is known.
  std::vector<uint8_t> index;
  PutName(index, bundle_name, "bundle");
  std::vector<size_t> offset_slots;
  for (const Input& e : entries) {
    PutName(index, e.name, "entry");
    index.push_back(static_cast<uint8_t>(e.kind));
    offset_slots.push_back(index.size());
    PutU64(index, 0);
    PutU64(index, e.data.size());
    PutU32(index, Crc32::Compute(e.data));
  }
  for (const std::string& d : dependencies) PutName(index, d, "dependency");
  if (index.size() > kMaxIndexSize) throw std::invalid_argument("bundle index too large");

  uint64_t offset = kHeaderSize + index.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    SetU64(index, offset_slots[i], offset);
    offset += entries[i].data.size();
  }

  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  out.reserve(offset);
  PutU32(out, kVersion);
  PutU32(out, 0);  // flags
  PutU32(out, static_cast<uint32_t>(entries.size()));
  PutU32(out, static_cast<uint32_t>(dependencies.size()));
  PutU32(out, static_cast<uint32_t>(index.size()));
  PutU32(out, Crc32::Compute(index));
  PutU64(out, offset);
  PutU32(out, 0);
  SetU32(out, 40, Crc32::Compute(std::span<const uint8_t>(out.data(), 40)));
  out.insert(out.end(), index.begin(), index.end());
  for (const Input& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

// -- Reading --------------------------------------------------------------------------

std::string BundleFormat::ParseHeader(std::span<const uint8_t> bytes, uint64_t actual_file_size,
                                      Header& out) {
  if (bytes.size() < kHeaderSize) return "file too short for a bundle header";
  if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return "not a bundle (bad magic)";
  Cursor c(bytes.subspan(8, kHeaderSize - 8));
  uint32_t version = 0, flags = 0, header_crc = 0;
  Header h;
  c.U32(version);
  c.U32(flags);
  c.U32(h.entry_count);
  c.U32(h.dependency_count);
  c.U32(h.index_size);
  c.U32(h.index_crc);
  c.U64(h.file_size);
  c.U32(header_crc);
  if (Crc32::Compute(bytes.first(40)) != header_crc) return "header checksum mismatch";
  if (version != kVersion) return "unsupported bundle version " + std::to_string(version);
  if (flags != 0) return "unknown bundle flags";
  if (h.file_size != actual_file_size || h.file_size < kHeaderSize) {
    return "file size " + std::to_string(actual_file_size) + " differs from the recorded " +
           std::to_string(h.file_size) + " (truncated or padded)";
  }
  if (h.index_size > kMaxIndexSize || h.index_size > h.file_size - kHeaderSize) {
    return "index size out of range";
  }
  if (h.index_size < kMinNameSize ||
      h.entry_count > (h.index_size - kMinNameSize) / kMinEntrySize ||
      h.dependency_count > (h.index_size - kMinNameSize) / kMinNameSize) {
    return "entry or dependency count out of range";
  }
  out = h;
  return {};
}

std::string BundleFormat::ParseIndex(const Header& header, std::span<const uint8_t> bytes,
                                     BundleIndex& out) {
  if (bytes.size() != header.index_size) return "index truncated";
  if (Crc32::Compute(bytes) != header.index_crc) return "index checksum mismatch";
  const uint64_t data_start = kHeaderSize + static_cast<uint64_t>(header.index_size);
  Cursor c(bytes);
  BundleIndex index;
  if (!c.Name(index.bundle_name)) return "bad bundle name in the index";
  index.entries.reserve(header.entry_count);
  // Views of the names kept in entries, which never reallocates (reserved above).
  std::unordered_set<std::string_view> seen;
  seen.reserve(header.entry_count);
  for (uint32_t i = 0; i < header.entry_count; ++i) {
    BundleEntry e;
    uint8_t kind = 0;
    if (!c.Name(e.name) || !c.U8(kind) || !c.U64(e.offset) || !c.U64(e.length) || !c.U32(e.crc)) {
      return "index entry " + std::to_string(i) + " truncated";
    }
    if (!KnownKind(kind)) return "entry '" + e.name + "' has unknown kind " + std::to_string(kind);
    e.kind = static_cast<BundleEntryKind>(kind);
    // Subtractions only, so a huge offset or length cannot wrap around.
    if (e.offset < data_start || e.offset > header.file_size ||
        e.length > header.file_size - e.offset) {
      return "entry '" + e.name + "' lies outside the file";
    }
    index.entries.push_back(std::move(e));
    const std::string& name = index.entries.back().name;
    if (!seen.insert(name).second) return "entry name '" + name + "' appears twice";
  }
  index.dependencies.reserve(header.dependency_count);
  for (uint32_t i = 0; i < header.dependency_count; ++i) {
    std::string d;
    if (!c.Name(d)) return "dependency " + std::to_string(i) + " truncated";
    index.dependencies.push_back(std::move(d));
  }
  if (c.remaining() != 0) return "trailing bytes in the index";
  out = std::move(index);
  return {};
}

}  // namespace engine
