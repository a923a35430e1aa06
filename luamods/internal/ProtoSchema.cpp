// Loading, replacing and looking up the registered Protocol Buffers schemas.
#include "luamods/internal/ProtoSchema.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/stubs/strutil.h>
#include <google/protobuf/wire_format_lite.h>

namespace engine::lua::proto {

namespace gp = google::protobuf;

namespace {

// Keeps the first error of a failed build; the pool would otherwise log to stderr.
class FirstErrorCollector : public gp::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element_name,
                const gp::Message*, ErrorLocation, const std::string& message) override {
    // Later errors in a file often follow from the first, so only the first is kept. It reads like
    // "a.proto: pkg.Msg.id: ..." and reaches the script through BuildError.
    if (m_error.empty()) m_error = filename + ": " + element_name + ": " + message;
  }
  const std::string& error() const { return m_error; }

 private:
  std::string m_error;
};


}  // namespace

// Turns ".pkg.Msg" into "pkg.Msg", dropping one dot at most. The result views the caller's bytes
// and must not outlive them.
std::string_view StripDot(std::string_view name) {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  return name;
}

// Starts with an empty snapshot, so lookups before the first Load can dereference m_snapshot and
// find nothing.
ProtoSchema::ProtoSchema() : m_snapshot(std::make_shared<SchemaSnapshot>()) {}

// -- Loading ----------------------------------------------------------------

LoadResult ProtoSchema::Load(const char* data, size_t size) {
  std::vector<gp::FileDescriptorProto> incoming;
  std::unordered_map<std::string, size_t> entry_of;  // file name -> 1-based entry offset

  // CodedInputStream counts in int, so a larger size would not survive the cast below.
  if (size > static_cast<size_t>(INT32_MAX)) return {false, 1, "descriptor set too large"};
  // Walk the set's entries one by one so that a failure can name its offset.
  gp::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(data), static_cast<int>(size));
  input.SetRecursionLimit(100);
  for (;;) {
    // Taken before the tag is read, so a failure points at the entry's first byte; the + 1 makes
    // it 1-based, as Lua counts.
    const size_t entry_start = static_cast<size_t>(input.CurrentPosition());
    uint32_t tag = input.ReadTag();
    if (tag == 0) {
      // ReadTag gives 0 both at the end of the input and for a zero tag in the bytes; only a clean
      // end at exactly `size` finishes the walk.
      if (!input.ConsumedEntireMessage() || entry_start != size) {
        return {false, entry_start + 1, "invalid descriptor set bytes"};
      }
      break;
    }
    using gp::internal::WireFormatLite;
    // Field 1 of a FileDescriptorSet holds a file; other fields are skipped but must still be well
    // formed.
    if (WireFormatLite::GetTagFieldNumber(tag) == 1 &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      uint32_t length = 0;
      std::string bytes;
      gp::FileDescriptorProto file;
      if (!input.ReadVarint32(&length) || !input.ReadString(&bytes, static_cast<int>(length)) ||
          !file.ParseFromString(bytes)) {
        return {false, entry_start + 1, "invalid file entry in descriptor set"};
      }
      // If a set names the same file twice, the later entry's offset is kept, matching the merge
      // below, where the later definition wins.
      entry_of[file.name()] = entry_start + 1;
      incoming.push_back(std::move(file));
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return {false, entry_start + 1, "invalid descriptor set bytes"};
    }
  }

  // Load works on copies of m_text_fields and m_files and stores them only after the build
  // succeeds, so a failed load leaves both as they were.
  std::unordered_map<std::string, std::unordered_set<std::string>> text_fields = m_text_fields;
  // This rewrites the file itself, and must come before the merge: m_files holds rewritten files,
  // so an unconverted one with string fields would compare as changed.
  for (auto& file : incoming) text_fields[file.name()] = TextFieldsToBytes(file);

  // Merge by file name: identical files are kept, changed ones replaced in place.
  std::vector<gp::FileDescriptorProto> merged = m_files;
  bool replaced = false;
  for (auto& file : incoming) {
    auto same_name = std::find_if(merged.begin(), merged.end(),
                                  [&](const auto& f) { return f.name() == file.name(); });
    if (same_name == merged.end()) {
      merged.push_back(file);
    } else if (same_name->SerializeAsString() != file.SerializeAsString()) {
      *same_name = file;
      replaced = true;
    }
  }

  auto failure = [&](const BuildError& error) -> LoadResult {
    // The failing file may come from an earlier load, for example when a replaced import lost a
    // type it uses. It has no entry in these bytes, so the offset falls back to 1.
    auto it = entry_of.find(error.file);
    return {false, it != entry_of.end() ? it->second : 1, error.message};
  };
  if (replaced) {
    // A replaced file can change types others depend on: build everything afresh.
    auto fresh = std::make_shared<SchemaSnapshot>();
    // m_snapshot is still untouched here, so a failure needs no undoing.
    if (auto error = BuildInto(*fresh, merged)) return failure(*error);
    m_snapshot = std::move(fresh);
  } else if (auto error = BuildInto(*m_snapshot, merged)) {
    // The pool kept the files built before the failing one; go back to the old set.
    auto fresh = std::make_shared<SchemaSnapshot>();
    // These files have built together before. Even so, descriptors now come from a new pool, and
    // pointers from the old snapshot last only as long as something still holds it.
    BuildInto(*fresh, m_files);
    m_snapshot = std::move(fresh);
    return failure(*error);
  }
  m_files = std::move(merged);
  m_text_fields = std::move(text_fields);
  return {true, size + 1, {}};
}

// Builds the files the pool does not hold yet, each after the files it imports.
std::optional<ProtoSchema::BuildError> ProtoSchema::BuildInto(
    SchemaSnapshot& snapshot, const std::vector<gp::FileDescriptorProto>& files) const {
  std::unordered_map<std::string, size_t> by_name;
  for (size_t i = 0; i < files.size(); ++i) by_name[files[i].name()] = i;
  // State 1 marks files on the current import path, so meeting one again means a cycle: a imports
  // b, b imports a. State 2 lets a shared import be visited once.
  std::vector<int> state(files.size(), 0);  // 0 new, 1 in progress, 2 done

  std::function<std::optional<BuildError>(size_t)> build = [&](size_t i) -> std::optional<BuildError> {
    const std::string& name = files[i].name();
    if (state[i] == 2) return std::nullopt;
    if (state[i] == 1) return BuildError{name, name + ": import cycle"};
    state[i] = 1;
    for (const auto& dep : files[i].dependency()) {
      auto it = by_name.find(dep);
      if (it == by_name.end()) {
        if (snapshot.pool.FindFileByName(dep) != nullptr) continue;
        return BuildError{name, name + ": imports \"" + dep + "\", which is not loaded"};
      }
      if (auto error = build(it->second)) return error;
    }
    state[i] = 2;
    // A pool cannot redefine a file, so one it holds is left alone. That is right only because
    // Load sends changed files to a fresh snapshot.
    if (snapshot.pool.FindFileByName(name) != nullptr) return std::nullopt;
    FirstErrorCollector errors;
    if (snapshot.pool.BuildFileCollectingErrors(files[i], &errors) == nullptr) {
      return BuildError{name, errors.error().empty() ? name + ": invalid file" : errors.error()};
    }
    return std::nullopt;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    if (auto error = build(i)) return error;
  }
  return std::nullopt;
}

void ProtoSchema::Clear() {
  m_files.clear();
  m_text_fields.clear();
  // The snapshot is swapped, not emptied, since a pool cannot drop files; any other holder of the
  // old one keeps its descriptors valid.
  m_snapshot = std::make_shared<SchemaSnapshot>();
}

namespace {

// Recurses with the growing scope: package "pkg", message "Outer", nested "Inner" and field "note"
// record "pkg.Outer.Inner.note", the form full_name() gives in IsTextField. String and bytes share
// a wire type, so encoded data stays the same.
void MessageTextFieldsToBytes(const std::string& scope, gp::DescriptorProto& message,
                              std::unordered_set<std::string>& out) {
  const std::string name = scope.empty() ? message.name() : scope + "." + message.name();
  const bool map_entry = message.options().map_entry();
  for (auto& field : *message.mutable_field()) {
    if (field.type() != gp::FieldDescriptorProto::TYPE_STRING) continue;
    // Field 1 of a map entry is its key. It stays a string and is not recorded, while a string
    // value, field 2, is converted like other fields.
    if (map_entry && field.number() == 1) continue;  // a map key may not be bytes
    field.set_type(gp::FieldDescriptorProto::TYPE_BYTES);
    // A bytes default is read C-escaped, a string default is not.
    if (field.has_default_value()) field.set_default_value(gp::CEscape(field.default_value()));
    out.insert(name + "." + field.name());
  }
  for (auto& nested : *message.mutable_nested_type()) MessageTextFieldsToBytes(name, nested, out);
}

}  // namespace

std::unordered_set<std::string> ProtoSchema::TextFieldsToBytes(gp::FileDescriptorProto& file) {
  std::unordered_set<std::string> out;
  for (auto& message : *file.mutable_message_type()) MessageTextFieldsToBytes(file.package(), message, out);
  return out;
}

// After loading, a converted field has type bytes in its descriptor; this tells it from one
// declared as bytes. Names are grouped by file so that reloading a file replaces its whole set.
bool ProtoSchema::IsTextField(const gp::FieldDescriptor* field) const {
  auto it = m_text_fields.find(field->file()->name());
  return it != m_text_fields.end() && it->second.count(field->full_name()) != 0;
}

// -- Lookup -----------------------------------------------------------------

const gp::Descriptor* ProtoSchema::FindMessage(std::string_view name) const {
  // The pool knows full names without the leading dot. An unknown name gives nullptr, and a found
  // descriptor belongs to the current snapshot's pool.
  std::string full(StripDot(name));
  const gp::Descriptor* d = m_snapshot->pool.FindMessageTypeByName(full);
  return d;
}

const gp::EnumDescriptor* ProtoSchema::FindEnum(std::string_view name) const {
  std::string full(StripDot(name));
  const gp::EnumDescriptor* e = m_snapshot->pool.FindEnumTypeByName(full);
  return e;
}

}  // namespace engine::lua::proto
