// Reading descriptor bytes into the "pb" module's schema store.
#include "luamods/internal/PbSchema.h"

#include <utility>

namespace engine::lua::pb {

// -- Reading descriptor.proto messages ---------------------------------------

// What one Load read, as views into its bytes; committed only once all of it read.
struct PbSchema::Parsed {
  struct Field {
    std::string_view name, extendee, type_name, default_value;
    int32_t number = 0;
    int32_t label = 1;
    int32_t type = 0;
    int32_t oneof_index = -1;
    int32_t packed = -1;  // -1: not given
    bool has_default = false;
    bool proto3_optional = false;
  };
  struct Enum {
    std::string_view name;
    std::vector<std::pair<std::string_view, int32_t>> values;
  };
  struct Message {
    std::string_view name;
    std::vector<Field> fields, extensions;
    std::vector<Message> nested;
    std::vector<Enum> enums;
    std::vector<std::string_view> oneofs;
    bool map_entry = false;
  };
  struct File {
    std::string_view package, syntax;
    std::vector<Message> messages;
    std::vector<Enum> enums;
    std::vector<Field> extensions;
  };
  std::vector<File> files;
};

namespace {

// One field as read off the wire: a number for varints, a slice for bytes.
struct WireValue {
  uint32_t wire_type;
  uint64_t number;
  PbSlice bytes;
  std::string_view Text() const { return {bytes.p, bytes.Left()}; }
};

constexpr int kMaxNesting = 64;

class DescriptorReader {
 public:
  const char* fail = nullptr;  // where reading stopped, on failure

  // Calls fn(field_number, value) for each field of the message in `s`; fields of
  // other wire types than varint and bytes are skipped.
  template <class Fn>
  bool Each(PbSlice s, Fn&& fn) {
    while (s.p < s.end) {
      uint64_t tag = 0;
      const char* at = s.p;
      if (!s.ReadVarint(&tag)) return Stop(at);
      WireValue v{static_cast<uint32_t>(tag & 7), 0, {}};
      uint64_t len = 0;
      if (v.wire_type == kBytes) {
        if (!s.ReadBytes(&v.bytes, &len)) return Stop(at);
      } else if (v.wire_type == kVarint) {
        if (!s.ReadVarint(&v.number)) return Stop(at);
      } else {
        if (!s.Skip(tag)) return Stop(at);
        continue;
      }
      if (!fn(static_cast<uint32_t>(tag >> 3), v)) return false;
    }
    return true;
  }

  bool Field(PbSlice s, PbSchema::Parsed::Field& f) {
    return Each(s, [&](uint32_t n, const WireValue& v) {
      const bool bytes = v.wire_type == kBytes;
      const int32_t i = static_cast<int32_t>(v.number);
      switch (n) {
        case 1: if (bytes) f.name = v.Text(); break;
        case 2: if (bytes) f.extendee = v.Text(); break;
        case 3: if (!bytes) f.number = i; break;
        case 4: if (!bytes) f.label = i; break;
        case 5: if (!bytes) f.type = i; break;
        case 6: if (bytes) f.type_name = v.Text(); break;
        case 7: if (bytes) f.default_value = v.Text(), f.has_default = true; break;
        case 8:  // FieldOptions: only `packed` matters here
          if (bytes) {
            return Each(v.bytes, [&](uint32_t on, const WireValue& ov) {
              if (on == 2 && ov.wire_type == kVarint) f.packed = ov.number != 0;
              return true;
            });
          }
          break;
        case 9: if (!bytes) f.oneof_index = i; break;
        case 17: if (!bytes) f.proto3_optional = v.number != 0; break;
        default: break;
      }
      return true;
    });
  }

  bool Enum(PbSlice s, PbSchema::Parsed::Enum& e) {
    return Each(s, [&](uint32_t n, const WireValue& v) {
      if (v.wire_type != kBytes) return true;
      if (n == 1) e.name = v.Text();
      if (n == 2) {
        std::pair<std::string_view, int32_t> value{};
        if (!Each(v.bytes, [&](uint32_t vn, const WireValue& vv) {
              if (vn == 1 && vv.wire_type == kBytes) value.first = vv.Text();
              if (vn == 2 && vv.wire_type == kVarint) value.second = static_cast<int32_t>(vv.number);
              return true;
            })) {
          return false;
        }
        e.values.push_back(value);
      }
      return true;
    });
  }

  bool Message(PbSlice s, PbSchema::Parsed::Message& m, int depth) {
    if (depth > kMaxNesting) return Stop(s.p);
    return Each(s, [&](uint32_t n, const WireValue& v) {
      if (v.wire_type != kBytes) return true;
      switch (n) {
        case 1: m.name = v.Text(); return true;
        case 2: return Field(v.bytes, m.fields.emplace_back());
        case 3: return Message(v.bytes, m.nested.emplace_back(), depth + 1);
        case 4: return Enum(v.bytes, m.enums.emplace_back());
        case 6: return Field(v.bytes, m.extensions.emplace_back());
        case 7:
          return Each(v.bytes, [&](uint32_t on, const WireValue& ov) {
            if (on == 7 && ov.wire_type == kVarint) m.map_entry = ov.number != 0;
            return true;
          });
        case 8: {
          std::string_view name;
          if (!Each(v.bytes, [&](uint32_t on, const WireValue& ov) {
                if (on == 1 && ov.wire_type == kBytes) name = ov.Text();
                return true;
              })) {
            return false;
          }
          m.oneofs.push_back(name);
          return true;
        }
        default: return true;
      }
    });
  }

  bool File(PbSlice s, PbSchema::Parsed::File& f) {
    return Each(s, [&](uint32_t n, const WireValue& v) {
      if (v.wire_type != kBytes) return true;
      switch (n) {
        case 2: f.package = v.Text(); return true;
        case 4: return Message(v.bytes, f.messages.emplace_back(), 0);
        case 5: return Enum(v.bytes, f.enums.emplace_back());
        case 7: return Field(v.bytes, f.extensions.emplace_back());
        case 12: f.syntax = v.Text(); return true;
        default: return true;
      }
    });
  }

 private:
  bool Stop(const char* at) {
    if (fail == nullptr) fail = at;
    return false;
  }
};

bool IsPackable(int32_t type) {
  return type != 0 && type != kTString && type != kTBytes && type != kTMessage && type != kTGroup;
}

std::string Join(std::string_view scope, std::string_view name) {
  std::string full(scope);
  full += '.';
  full += name;
  return full;
}

}  // namespace

// -- Loading ------------------------------------------------------------------

PbSchema::LoadResult PbSchema::Load(const char* data, size_t size) {
  Parsed parsed;
  DescriptorReader reader;
  const PbSlice all{data, data, data + size};
  const bool ok = reader.Each(all, [&](uint32_t n, const WireValue& v) {
    if (n != 1 || v.wire_type != kBytes) return true;
    return reader.File(v.bytes, parsed.files.emplace_back());
  });
  if (!ok) return {false, static_cast<size_t>(reader.fail - data) + 1};
  Commit(parsed);
  return {true, size + 1};
}

void PbSchema::Commit(const Parsed& parsed) {
  struct Context {
    PbSchema* self;
    bool proto3;
    // A field of `type` (or an extension, when `type` is null) declared in `scope`.
    void AddField(PbType* type, const Parsed::Field& raw) {
      const bool extension = type == nullptr;
      if (extension) {
        if (raw.extendee.empty()) return;
        type = self->GetNamed(raw.extendee);
      }
      PbField* f = self->NewField(type);
      f->extension = extension;
      f->name = std::string(raw.name);
      f->number = raw.number;
      f->type_id = static_cast<uint8_t>(raw.type > 0 && raw.type <= kTSInt64 ? raw.type : 0);
      if (!raw.type_name.empty()) {
        f->type = self->GetNamed(raw.type_name);
      } else if (f->type_id == 0 || f->type_id == kTMessage || f->type_id == kTEnum) {
        f->type_id = kTBytes;  // a message or enum field without its type: keep the bytes
      }
      f->repeated = raw.label == 3;
      f->packed = f->repeated && (raw.packed == 1 || (raw.packed == -1 && proto3)) &&
                  (f->type_id == 0 || IsPackable(f->type_id));
      f->has_default = raw.has_default;
      f->default_value = std::string(raw.default_value);
      f->proto3_optional = raw.proto3_optional;
      if (raw.oneof_index >= 0 && static_cast<size_t>(raw.oneof_index) < type->oneofs.size()) {
        f->oneof = static_cast<uint16_t>(raw.oneof_index + 1);
      }
      self->AddField(type, f);
    }
    void AddEnum(const std::string& scope, const Parsed::Enum& raw) {
      PbType* t = self->Get(Join(scope, raw.name));
      self->ResetType(t, true);
      t->defined = true;
      t->is_enum = true;
      t->is_proto3 = proto3;
      for (const auto& [name, number] : raw.values) {
        PbField* v = self->NewField(t);
        v->name = std::string(name);
        v->number = number;
        self->AddField(t, v);
      }
    }
    void AddMessage(const std::string& scope, const Parsed::Message& raw) {
      const std::string full = Join(scope, raw.name);
      PbType* t = self->Get(full);
      self->ResetType(t, true);
      t->defined = true;
      t->is_map = raw.map_entry;
      t->is_proto3 = proto3;
      for (std::string_view oneof : raw.oneofs) t->oneofs.emplace_back(oneof);
      int32_t top = -1;
      for (const auto& f : raw.fields) {
        if (f.number < PbType::kDenseLimit && f.number > top) top = f.number;
      }
      self->Reserve(t, raw.fields.size(), top);
      for (const auto& f : raw.fields) AddField(t, f);
      for (const auto& e : raw.enums) AddEnum(full, e);
      for (const auto& m : raw.nested) AddMessage(full, m);
    }
    void AddExtensions(const Parsed::Message& raw) {
      for (const auto& f : raw.extensions) AddField(nullptr, f);
      for (const auto& m : raw.nested) AddExtensions(m);
    }
  };

  for (const auto& file : parsed.files) {
    Context ctx{this, file.syntax == "proto3"};
    const std::string scope = file.package.empty() ? std::string() : Join("", file.package);
    for (const auto& e : file.enums) ctx.AddEnum(scope, e);
    for (const auto& m : file.messages) ctx.AddMessage(scope, m);
  }
  // Extensions last: they may extend a type that a later file of the set defines.
  for (const auto& file : parsed.files) {
    Context ctx{this, file.syntax == "proto3"};
    for (const auto& f : file.extensions) ctx.AddField(nullptr, f);
    for (const auto& m : file.messages) ctx.AddExtensions(m);
  }
}

// -- The store ------------------------------------------------------------------

PbType* PbSchema::Get(std::string_view full_name) {
  auto it = m_by_name.find(full_name);
  if (it != m_by_name.end()) return it->second;
  PbType& type = m_types.emplace_back();
  type.name = std::string(full_name);
  type.m_order = m_types.size() - 1;
  m_by_name.emplace(type.name, &type);
  return &type;
}

void PbSchema::Reserve(PbType* type, size_t n, int32_t top) {
  type->fields.reserve(type->fields.size() + n);
  type->sorted.reserve(type->sorted.size() + n);
  if (top >= 0 && type->m_dense.size() <= static_cast<size_t>(top)) type->m_dense.resize(top + 1);
}

PbType* PbSchema::GetNamed(std::string_view name) {
  // Names as descriptors give them are full ones; one without the dot is taken as such.
  return name.front() == '.' ? Get(name) : Get(Join("", name));
}

PbField* PbSchema::NewField(PbType* owner) {
  PbField& f = m_fields.emplace_back();
  f.owner = owner;
  return &f;
}

void PbSchema::AddField(PbType* type, PbField* field) {
  // A name or number given again replaces the old field (an extension loaded twice).
  if (const PbField* old = type->FindName(field->name)) ClearField(type, old);
  if (!type->is_enum) {
    if (const PbField* old = type->FindNumber(field->number)) ClearField(type, old);
  }
  field->index = static_cast<uint16_t>(type->fields.size());
  type->fields.push_back(field);
  auto at = type->sorted.begin();
  while (at != type->sorted.end() && (*at)->number <= field->number) ++at;
  type->sorted.insert(at, field);
  if (!type->m_by_name.empty() || type->fields.size() > PbType::kLinearNames) {
    if (type->m_by_name.empty()) {
      for (const PbField* f : type->fields) type->m_by_name[f->name] = f;
    }
    type->m_by_name[field->name] = field;
  }
  // Enum aliases share a number: the value named last is the one found by number.
  if (field->number >= 0 && field->number < PbType::kDenseLimit) {
    if (type->m_dense.size() <= static_cast<size_t>(field->number)) type->m_dense.resize(field->number + 1);
    type->m_dense[field->number] = field;
  } else {
    type->m_by_number[field->number] = field;
  }
}

void PbSchema::ResetType(PbType* type, bool keep_extensions) {
  std::vector<PbField*> extensions;
  if (keep_extensions) {
    for (PbField* f : type->fields) {
      if (f->extension) extensions.push_back(f);
    }
  }
  type->fields.clear();
  type->sorted.clear();
  type->oneofs.clear();
  type->m_dense.clear();
  type->m_by_number.clear();
  type->m_by_name.clear();
  for (auto& slot : type->m_name_cache) slot = PbType::NameSlot{};
  type->defined = type->is_enum = type->is_map = type->is_proto3 = false;
  for (PbField* f : extensions) {
    f->oneof = 0;
    AddField(type, f);
  }
}

void PbSchema::ClearType(PbType* type) { ResetType(type, false); }

void PbSchema::ClearField(PbType* type, const PbField* field) {
  for (auto* list : {&type->fields, &type->sorted}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (*it == field) {
        list->erase(it);
        break;
      }
    }
  }
  for (size_t i = 0; i < type->fields.size(); ++i) type->fields[i]->index = static_cast<uint16_t>(i);
  auto by_name = type->m_by_name.find(field->name);
  if (by_name != type->m_by_name.end() && by_name->second == field) type->m_by_name.erase(by_name);
  for (auto& slot : type->m_name_cache) {
    if (slot.field == field) slot = PbType::NameSlot{};
  }
  const PbField* replacement = nullptr;  // an enum alias that shares the number
  for (const PbField* f : type->fields) {
    if (f->number == field->number) replacement = f;
  }
  if (field->number >= 0 && static_cast<size_t>(field->number) < type->m_dense.size()) {
    if (type->m_dense[field->number] == field) type->m_dense[field->number] = replacement;
  } else {
    auto by_number = type->m_by_number.find(field->number);
    if (by_number != type->m_by_number.end() && by_number->second == field) {
      if (replacement != nullptr) by_number->second = replacement;
      else type->m_by_number.erase(by_number);
    }
  }
}

const PbType* PbSchema::Find(std::string_view name) const {
  return const_cast<PbSchema*>(this)->FindMutable(name);
}

PbType* PbSchema::FindMutable(std::string_view name) {
  std::string dotted;
  if (name.empty() || name.front() != '.') {
    dotted.reserve(name.size() + 1);
    dotted += '.';
    dotted += name;
    name = dotted;
  }
  auto it = m_by_name.find(name);
  return it != m_by_name.end() && it->second->defined ? it->second : nullptr;
}

std::vector<const PbType*> PbSchema::Types() const {
  std::vector<const PbType*> out;
  for (const PbType& t : m_types) {
    if (t.defined) out.push_back(&t);
  }
  return out;
}

const PbType* PbSchema::NextType(std::string_view name) const {
  size_t i = 0;
  if (!name.empty()) {
    const PbType* current = Find(name);
    if (current == nullptr) return nullptr;
    i = current->m_order + 1;
  }
  for (; i < m_types.size(); ++i) {
    if (m_types[i].defined) return &m_types[i];
  }
  return nullptr;
}

}  // namespace engine::lua::pb
