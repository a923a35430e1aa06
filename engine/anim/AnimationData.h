// Small readers shared by the animation data formats (clips, controllers, timelines).
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::anim_detail {

// Unknown keys are errors, as in scene data. Sets error naming where.
bool OnlyKeys(const nlohmann::json& obj, std::initializer_list<const char*> keys, const std::string& where,
              std::string& error);
// An optional number at key (default when absent); false and error when it is not a number.
bool ReadNumber(const nlohmann::json& obj, const char* key, float& out, const std::string& where,
                std::string& error);
bool ReadText(const nlohmann::json& obj, const char* key, std::string& out, const std::string& where,
              std::string& error);
bool ReadBool(const nlohmann::json& obj, const char* key, bool& out, const std::string& where,
              std::string& error);
// A list at key (an empty one when absent).
bool ReadList(const nlohmann::json& obj, const char* key, nlohmann::json& out, const std::string& where,
              std::string& error);

}  // namespace engine::anim_detail
