// The registered Protocol Buffers schemas of the "protobuf.c" module, on libprotobuf.
//
// Internal to luamods/: include LuaMods.h instead.
//
//   engine::lua::proto::ProtoSchema schema;
//   auto result = schema.Load(bytes.data(), bytes.size());  // a FileDescriptorSet
//   if (!result.ok) log(result.error, result.position);
//   const Descriptor* d = schema.FindMessage(".pkg.Msg");     // leading dot optional
//   auto snapshot = schema.Snapshot();                        // keeps descriptors alive
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

namespace engine::lua::proto {

// One built pool with its message factory. Messages made from the factory and the
// descriptors of the pool live as long as the snapshot, so holders of half-built or
// parsed messages keep a shared_ptr to it across later loads and clears.
struct SchemaSnapshot {
  google::protobuf::DescriptorPool pool;
  google::protobuf::DynamicMessageFactory factory{&pool};
};

struct LoadResult {
  bool ok = true;
  size_t position = 0;  // 1-based offset of the entry of the file that failed, or size + 1
  std::string error;
};

class ProtoSchema {
 public:
  ProtoSchema();

  // Adds the files of a serialized FileDescriptorSet. A file whose name is already
  // registered is replaced. All or nothing: on failure the schema is unchanged.
  LoadResult Load(const char* data, size_t size);

  // Forgets every file.
  void Clear();

  const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
  const google::protobuf::EnumDescriptor* FindEnum(std::string_view name) const;


  // Whether the schema declares the field `string`. Such fields are registered as
  // `bytes` (map keys excepted, which may not be bytes): Lua strings are bytes, and
  // libprotobuf would refuse proto3 text that is not valid UTF-8, as scripts do not.
  bool IsTextField(const google::protobuf::FieldDescriptor* field) const;

  std::shared_ptr<SchemaSnapshot> Snapshot() const { return m_snapshot; }
  google::protobuf::MessageFactory& Factory() const { return m_snapshot->factory; }

 private:
  struct BuildError {
    std::string file;
    std::string message;
  };
  std::optional<BuildError> BuildInto(SchemaSnapshot& snapshot,
                                      const std::vector<google::protobuf::FileDescriptorProto>& files) const;
  static std::unordered_set<std::string> TextFieldsToBytes(google::protobuf::FileDescriptorProto& file);

  std::vector<google::protobuf::FileDescriptorProto> m_files;  // in load order
  std::shared_ptr<SchemaSnapshot> m_snapshot;
  // file name -> full names of its fields declared `string`
  std::unordered_map<std::string, std::unordered_set<std::string>> m_text_fields;
};

// "pkg.Msg" for ".pkg.Msg" or "pkg.Msg".
std::string_view StripDot(std::string_view name);

}  // namespace engine::lua::proto
