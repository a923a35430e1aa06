// Small readers shared by the animation data formats.
#include "engine/anim/AnimationData.h"

namespace engine::anim_detail {

// Run this before the other readers: nlohmann's find on a value that is not an object reports
// "absent", so they would quietly keep their defaults.
bool OnlyKeys(const nlohmann::json& obj, std::initializer_list<const char*> keys, const std::string& where,
              std::string& error) {
  if (!obj.is_object()) {
    error = where + ": object expected";
    return false;
  }
  for (const auto& [k, v] : obj.items()) {
    bool known = false;
    for (const char* key : keys) known = known || k == key;
    if (!known) {
      error = where + ": unknown key \"" + k + "\"";
      return false;
    }
  }
  return true;
}

// out is written only when a number is found, so the caller's starting value is the default:
// AnimationClip::FromJson passes length as -1 and sees -1 if the key is missing. Whole numbers are
// accepted too.
bool ReadNumber(const nlohmann::json& obj, const char* key, float& out, const std::string& where,
                std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) {
    error = where + ": \"" + key + "\" must be a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool ReadText(const nlohmann::json& obj, const char* key, std::string& out, const std::string& where,
              std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_string()) {
    error = where + ": \"" + key + "\" must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// JSON true and false are required; 0, 1 and "true" are errors.
bool ReadBool(const nlohmann::json& obj, const char* key, bool& out, const std::string& where,
              std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) {
    error = where + ": \"" + key + "\" must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Unlike the other readers, this one overwrites out when the key is absent, so no old list
// remains. The elements are copied unchecked; checking them is the caller's job.
bool ReadList(const nlohmann::json& obj, const char* key, nlohmann::json& out, const std::string& where,
              std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    out = nlohmann::json::array();
    return true;
  }
  if (!it->is_array()) {
    error = where + ": \"" + key + "\" must be a list";
    return false;
  }
  out = *it;
  return true;
}

}  // namespace engine::anim_detail
