// The "pb" module's schema store: message and enum types read from descriptor bytes.
//
// Internal to luamods/: include LuaMods.h instead.
//
//   PbSchema schema;
//   auto r = schema.Load(bytes.data(), bytes.size());  // a serialized FileDescriptorSet
//   // r.ok, r.pos: 1-based offset where reading stopped (size + 1 when all was read)
//   const PbType* t = schema.Find("pkg.Msg");           // leading "." optional
//   const PbField* f = t->FindNumber(3);
//
// Lenient by design, as the scripts' schemas need: nothing is checked across files.
// A type named by a field but not loaded yet is a placeholder that a later load fills;
// a type loaded again takes the new definition; extensions become fields of the type
// they extend. Types and fields are never freed before the store: a decode running
// while a hook clears or reloads a type keeps valid pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "luamods/internal/PbWire.h"

namespace engine::lua::pb {

struct PbType;

// A field of a message, or a value of an enum (name and number only).
struct PbField {
  std::string name;
  std::string default_value;  // as the schema spells it
  PbType* owner = nullptr;
  PbType* type = nullptr;  // the message or enum type of the field, maybe a placeholder
  int32_t number = 0;
  uint8_t type_id = 0;  // descriptor.proto's type; 0: a named type of unknown kind
  bool has_default = false;
  bool repeated = false;
  bool packed = false;
  bool proto3_optional = false;
  bool extension = false;  // declared by an `extend`: kept when its type is loaded again
  uint16_t oneof = 0;  // 1-based index into owner->oneofs, 0 when none
  uint16_t index = 0;  // position in owner->fields

  // The type, with a named type of unknown kind resolved by what it turned out to be.
  inline uint8_t TypeId() const;
  inline bool IsMap() const;
};

struct PbType {
  std::string name;  // full name with the leading "."
  bool defined = false;
  bool is_enum = false;
  bool is_map = false;
  bool is_proto3 = false;
  std::vector<PbField*> fields;  // in declaration order
  std::vector<PbField*> sorted;  // by number
  std::vector<std::string> oneofs;

  const PbField* FindNumber(int32_t number) const {
    if (number >= 0 && static_cast<size_t>(number) < m_dense.size()) return m_dense[number];
    auto it = m_by_number.find(number);
    return it != m_by_number.end() ? it->second : nullptr;
  }
  const PbField* FindName(std::string_view field_name) const {
    if (m_by_name.empty()) {  // a small type: its names are compared in turn
      for (const PbField* f : fields) {
        if (f->name == field_name) return f;
      }
      return nullptr;
    }
    auto it = m_by_name.find(field_name);
    return it != m_by_name.end() ? it->second : nullptr;
  }
  // FindName for the bytes of an interned Lua string: the same name comes back at the
  // same address, so a small cache by address skips hashing; the name is still compared,
  // since a collected string's address may come back holding another.
  const PbField* FindInterned(const char* p, size_t len) const {
    NameSlot& slot = m_name_cache[(reinterpret_cast<uintptr_t>(p) >> 4) % kNameCacheSize];
    if (slot.key == p && slot.field != nullptr && slot.field->name.size() == len &&
        std::memcmp(slot.field->name.data(), p, len) == 0) {
      return slot.field;
    }
    const PbField* f = FindName(std::string_view(p, len));
    if (f != nullptr) slot = NameSlot{p, f};
    return f;
  }
  std::string_view BaseName() const {
    const size_t dot = name.rfind('.');
    return std::string_view(name).substr(dot == std::string::npos ? 0 : dot + 1);
  }

 private:
  friend class PbSchema;
  // Numbers below kDenseLimit are looked up by index, the rest by hash.
  static constexpr int32_t kDenseLimit = 256;
  // Types with more fields than this keep a hash of their names.
  static constexpr size_t kLinearNames = 12;
  size_t m_order = 0;  // position in the store's list
  static constexpr size_t kNameCacheSize = 16;
  struct NameSlot {
    const char* key = nullptr;
    const PbField* field = nullptr;
  };
  mutable NameSlot m_name_cache[kNameCacheSize];
  std::vector<const PbField*> m_dense;
  std::unordered_map<int32_t, const PbField*> m_by_number;
  std::unordered_map<std::string_view, const PbField*> m_by_name;
};

inline uint8_t PbField::TypeId() const {
  if (type_id != 0) return type_id;
  return type != nullptr && type->is_enum ? kTEnum : kTMessage;
}
inline bool PbField::IsMap() const { return repeated && type != nullptr && type->is_map && TypeId() == kTMessage; }

class PbSchema {
 public:
  struct LoadResult {
    bool ok;
    size_t pos;  // 1-based
  };
  struct Parsed;  // what one Load read, before it is committed

  // Adds the files of a serialized FileDescriptorSet. All or nothing: bytes that do not
  // read as one leave the store unchanged.
  LoadResult Load(const char* data, size_t size);

  // A defined type by name, with or without the leading ".".
  const PbType* Find(std::string_view name) const;
  PbType* FindMutable(std::string_view name);

  // Forgets a type's definition (it stays a placeholder), or one field of it.
  void ClearType(PbType* type);
  void ClearField(PbType* type, const PbField* field);

  // Defined types in the order they were first named.
  std::vector<const PbType*> Types() const;
  // The defined type after `name` in that order (the first for ""), or nullptr.
  const PbType* NextType(std::string_view name) const;

 private:
  PbType* Get(std::string_view full_name);
  PbType* GetNamed(std::string_view name);  // not empty
  // Room for n more fields, the highest dense number being `top` (-1: none).
  void Reserve(PbType* type, size_t n, int32_t top);
  PbField* NewField(PbType* owner);
  void AddField(PbType* type, PbField* field);
  // Empties a type for a new definition; `keep_extensions` keeps the fields that other
  // files' `extend` declarations added (descriptor.proto loaded again keeps custom options).
  void ResetType(PbType* type, bool keep_extensions);
  void Commit(const Parsed& parsed);

  // Deques: elements never move, and they come in blocks rather than one allocation each.
  std::deque<PbType> m_types;
  std::deque<PbField> m_fields;
  std::unordered_map<std::string_view, PbType*> m_by_name;  // views of PbType::name
};

}  // namespace engine::lua::pb
