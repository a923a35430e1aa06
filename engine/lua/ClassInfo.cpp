// What the binding layer knows of one host class, process-wide.
#include "engine/lua/ClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

namespace engine::lua {

namespace {
// Keeps the process-wide index of classes, shared by all Lua states: a map from C++ type to
// ClassInfo for FindClass, and a list that ForEachClass walks. RememberClass fills both, and
// neither owns the records.
std::unordered_map<std::type_index, ClassInfo*>& ClassesByType() {
  static std::unordered_map<std::type_index, ClassInfo*> classes;
  return classes;
}
std::vector<ClassInfo*>& Remembered() {
  static std::vector<ClassInfo*> classes;
  return classes;
}
}  // namespace

const std::vector<ClassInfo*>& detail::RememberedClasses() { return Remembered(); }

ClassInfo* FindClass(std::type_index type) {
  auto& classes = ClassesByType();
  auto it = classes.find(type);
  return it == classes.end() ? nullptr : it->second;
}

void RememberClass(ClassInfo& info) {
  ClassInfo*& slot = ClassesByType()[info.type];
  // operator[] creates a null slot for a new type, so a repeated registration finds it filled and
  // adds no second list entry.
  if (slot == nullptr) Remembered().push_back(&info);
  slot = &info;
}

std::string ShortTypeName(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  std::free(demangled);
  // The last component outside any template arguments.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace engine::lua
