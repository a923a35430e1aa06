// The skill configuration records the battle scripts read to stage a skill, the components
// that hold them on unit objects, and the ordered list holders. No behaviour of their own:
// designers fill them in, the scripts read and write every field.
//
//   auto action = std::make_shared<BattleSkillAction>();
//   action->config = engine::AssetStore::Adopt(std::make_unique<BattleSkillActionConfig>());
//   action->config->shakeConfig = std::make_shared<BattleSkillShakeConfig>();
//   holder.List = std::make_shared<ClosedList<BattleSkillAction>>(1, action);
//
// Nested records are shared references: a record read out and changed is the held one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Record.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "ui/ClosedList.h"
#include "ui/TweenPathParagraph.h"

// ON_TARGET ... ON_LINE; a fresh record holds 0, which names no value.
enum class BATTLE_SKILL_EFFECT_TYPE : int32_t {
  // Numbering starts at 1, so a value-initialised field matches none of the names and a switch
  // over the type has to allow for 0.
  ON_TARGET = 1,
  ON_POS = 2,
  ON_TARGET_ONE2MULTI = 3,
  ON_TARGET_CHAIN = 4,
  ON_LINE = 5,
};
// Also starts at 1, but BattleSkillLocationConfig sets ON_TARGET by default, so a fresh one holds
// a named value.
enum class BATTLE_SKILL_LOCATION_TYPE : int32_t { ON_TARGET = 1, ON_POS = 2, ON_FIRST_TARGET_POS = 3 };
enum class BATTLE_SKILL_WEAPON_TYPE : int32_t {
  // Here 0 is a real value, so a zeroed weapon type means a straight flight, unlike the two enums
  // above.
  STRAIGHT = 0,
  BEZIER = 1,
  LENGTH_EXTENSION = 2,
  LENGTH_LOOP = 3,
  REVERSE_STRAIGHT = 4,
  REVERSE_BEZIER = 5,
  CUSTOM = 6,
};
// Attachment points of a unit model.
enum class MODEL_VIRTUAL_POINT : int32_t { FOOT = 0, BODY = 1, HEAD = 2 };

// Editor-only annotation: the editor shows a field while the sibling field propertyToCheck
// equals compareValue. Kept as field metadata; nothing reads it at run time.
struct ConditionalFieldAttribute {
  // The three strings are the field shown, the sibling it depends on, and the value that sibling
  // must have. Enum values are written by name and flags as "true", so renaming a member or
  // enumerator means changing these strings too.
  const char* field;
  const char* propertyToCheck;
  const char* compareValue;
};

namespace engine {

// A shared list of records in scene data: an array of the records' objects, or null.
template <class T>
struct FieldTraits<std::shared_ptr<ClosedList<T>>, std::enable_if_t<std::is_base_of_v<Record, T>>> {
  // Chosen only for lists whose element type derives from Record; lists of numbers or strings do
  // not match. The element type must be complete at that point, which is why records come before
  // the holders that list them.
  static nlohmann::json ToJson(const std::shared_ptr<ClosedList<T>>& l, FieldContext& ctx) {
    // A missing list is written as null and an empty one as [], so the two stay distinct when read
    // back.
    if (!l) return nullptr;
    nlohmann::json j = nlohmann::json::array();
    for (const auto& item : *l) j.push_back(FieldTraits<std::shared_ptr<T>>::ToJson(item, ctx));
    return j;
  }
  // Returns an empty string on success and the error text otherwise. On an error the caller's list
  // is left as it was.
  static std::string FromJson(const nlohmann::json& j, std::shared_ptr<ClosedList<T>>& l, FieldContext& ctx) {
    // Null is valid input and drops the current list, whereas an object or a number is refused
    // below.
    if (j.is_null()) {
      l = nullptr;
      return {};
    }
    if (!j.is_array()) return "array or null expected";
    // Filled on the side and only handed over once every element has been read, so a bad element
    // cannot leave a half-read list behind.
    auto fresh = std::make_shared<ClosedList<T>>();
    for (size_t i = 0; i < j.size(); ++i) {
      std::shared_ptr<T> item;
      // The index is put in front of the element's own error: if the second element fails with
      // "x", the result is "[1]: x". Reading stops at the first failure.
      if (std::string error = FieldTraits<std::shared_ptr<T>>::FromJson(j[i], item, ctx); !error.empty())
        return "[" + std::to_string(i) + "]: " + error;
      fresh->push_back(std::move(item));
    }
    // Replaces the pointer, not the contents: whoever still holds the old list keeps it unchanged.
    l = std::move(fresh);
    return {};
  }
};

// The paragraphs of a location change: a shared list of path legs.
template <>
struct FieldTraits<std::shared_ptr<Pelkar::UI::TweenPathParagraph::List>> {
  static nlohmann::json ToJson(const std::shared_ptr<Pelkar::UI::TweenPathParagraph::List>& l, FieldContext& ctx) {
    // The null branch is spelled as a json value so that both sides of the conditional have the
    // same type.
    return l ? FieldTraits<std::vector<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>>::ToJson(*l, ctx)
             : nlohmann::json(nullptr);
  }
  static std::string FromJson(const nlohmann::json& j, std::shared_ptr<Pelkar::UI::TweenPathParagraph::List>& l,
                              FieldContext& ctx) {
    if (j.is_null()) {
      l = nullptr;
      return {};
    }
    std::vector<std::shared_ptr<Pelkar::UI::TweenPathParagraph>> legs;
    // The vector reader checks the shape and the elements, and its error text is passed on
    // unchanged.
    std::string error = FieldTraits<std::vector<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>>::FromJson(j, legs, ctx);
    // A new list is made from the legs, sharing the leg objects just read. With an error the old
    // list stays in place.
    if (error.empty()) l = std::make_shared<Pelkar::UI::TweenPathParagraph::List>(legs.begin(), legs.end());
    return error;
  }
};

}  // namespace engine

struct BattleSkillEffectOnTarget : engine::Record {
  virtual ~BattleSkillEffectOnTarget() = default;
  MODEL_VIRTUAL_POINT launchPoint = MODEL_VIRTUAL_POINT::FOOT;
  static void DescribeFields(engine::RecordFields<BattleSkillEffectOnTarget>& f) {
    f.Field("launchPoint", &BattleSkillEffectOnTarget::launchPoint);
  }
};

struct BattleSkillEffectOnPos : engine::Record {
  virtual ~BattleSkillEffectOnPos() = default;
  // Holds any number of positions and starts empty.
  std::vector<engine::Vector3> position;
  static void DescribeFields(engine::RecordFields<BattleSkillEffectOnPos>& f) {
    f.Field("position", &BattleSkillEffectOnPos::position);
  }
};

struct BattleSkillEffectOnTargetOne2Multi : engine::Record {
  virtual ~BattleSkillEffectOnTargetOne2Multi() = default;
  MODEL_VIRTUAL_POINT launchPoint = MODEL_VIRTUAL_POINT::FOOT;
  float interval = 0;
  static void DescribeFields(engine::RecordFields<BattleSkillEffectOnTargetOne2Multi>& f) {
    f.Field("launchPoint", &BattleSkillEffectOnTargetOne2Multi::launchPoint)
        .Field("interval", &BattleSkillEffectOnTargetOne2Multi::interval);
  }
};

struct BattleSkillEffectOnTargetChain : engine::Record {
  virtual ~BattleSkillEffectOnTargetChain() = default;
  MODEL_VIRTUAL_POINT launchPoint = MODEL_VIRTUAL_POINT::FOOT;
  static void DescribeFields(engine::RecordFields<BattleSkillEffectOnTargetChain>& f) {
    f.Field("launchPoint", &BattleSkillEffectOnTargetChain::launchPoint);
  }
};

// Holds a reference for both payload kinds at once; effectType says which one applies. A fresh
// record has neither, so readers must check the pointer as well as the type.
struct BattleSkillEffectConfig : engine::Record {
  virtual ~BattleSkillEffectConfig() = default;
  std::string name;
  float delay = 0;
  BATTLE_SKILL_EFFECT_TYPE effectType{};
  std::shared_ptr<BattleSkillEffectOnTarget> onTarget;
  std::shared_ptr<BattleSkillEffectOnPos> onPos;
  // Example: with effectType ON_TARGET (1) the editor shows onTarget and hides onPos. The hidden
  // reference is not cleared by this table.
  static constexpr ConditionalFieldAttribute kShown[] = {{"onTarget", "effectType", "ON_TARGET"},
                                                         {"onPos", "effectType", "ON_POS"}};
  static void DescribeFields(engine::RecordFields<BattleSkillEffectConfig>& f) {
    f.Field("name", &BattleSkillEffectConfig::name)
        .Field("delay", &BattleSkillEffectConfig::delay)
        .Field("effectType", &BattleSkillEffectConfig::effectType)
        .Field("onTarget", &BattleSkillEffectConfig::onTarget)
        .Field("onPos", &BattleSkillEffectConfig::onPos);
  }
};

struct BattleSkillWeapon : engine::Record {
  virtual ~BattleSkillWeapon() = default;
  BATTLE_SKILL_WEAPON_TYPE weaponType = BATTLE_SKILL_WEAPON_TYPE::STRAIGHT;
  std::string name;
  float delay = 0;
  float duration = 0;  // authored for a flight of 30 metres
  // Free text here, unlike the MODEL_VIRTUAL_POINT used by the effect records of the same field
  // name.
  std::string launchPoint;
  std::string curveName;
  std::string hitEffect;
  static void DescribeFields(engine::RecordFields<BattleSkillWeapon>& f) {
    f.Field("weaponType", &BattleSkillWeapon::weaponType)
        .Field("name", &BattleSkillWeapon::name)
        .Field("delay", &BattleSkillWeapon::delay)
        .Field("duration", &BattleSkillWeapon::duration)
        .Field("launchPoint", &BattleSkillWeapon::launchPoint)
        .Field("curveName", &BattleSkillWeapon::curveName)
        .Field("hitEffect", &BattleSkillWeapon::hitEffect);
  }
};

namespace Pelkar::UI {

// A base without a template parameter, so that holders of different element types can be kept and
// destroyed through one pointer type.
class ReorderableListBase {
 public:
  virtual ~ReorderableListBase() = default;
};

// The list is not made here: a holder made by the scripts has none until they set one.
template <class T>
class ReorderableList : public ReorderableListBase {
 public:
  // Null until assigned, so check it before use. Copying a holder copies the pointer, and both
  // copies then share one list.
  std::shared_ptr<ClosedList<T>> List;
};

class ReorderableIntList : public ReorderableList<int32_t> {};
class ReorderableFloatList : public ReorderableList<float> {};
class ReorderableStringList : public ReorderableList<std::string> {};
class ReorderableVector3List : public ReorderableList<engine::Vector3> {};
class ReorderableVector4List : public ReorderableList<engine::Vector4> {};
class ReorderableColorList : public ReorderableList<engine::Color> {};
class ReorderableGameObjectList : public ReorderableList<engine::GameObject> {};

}  // namespace Pelkar::UI

// The holders in scene data: {"List": [...]} or null.
template <class T>
struct ReorderableRecordList : Pelkar::UI::ReorderableList<T>, engine::Record {
  // Self is deduced as the concrete holder, because the field set passed in belongs to that type
  // and not to this template.
  template <class Self>
  static void DescribeFields(engine::RecordFields<Self>& f) {
    f.Field("List", &Self::List);
  }
};

// A named type of its own, so that the description is bound to this holder and not to the
// template.
struct ReorderableBattleSkillWeapon : ReorderableRecordList<BattleSkillWeapon> {
  static void DescribeFields(engine::RecordFields<ReorderableBattleSkillWeapon>& f) {
    // The qualification is needed: this function hides the inherited one, and an unqualified call
    // would call itself without end.
    ReorderableRecordList::DescribeFields(f);
  }
};

struct BattleSkillWeaponConfig : engine::Record {
  virtual ~BattleSkillWeaponConfig() = default;
  std::string name;
  // ON_TARGET: as many missiles as targets; ON_POS: a fixed number.
  BATTLE_SKILL_EFFECT_TYPE effectType{};
  std::shared_ptr<BattleSkillEffectOnTarget> onTarget;
  std::shared_ptr<BattleSkillEffectOnPos> onPos;
  std::shared_ptr<BattleSkillEffectOnTargetOne2Multi> onTargetOne2Multi;
  std::shared_ptr<BattleSkillEffectOnTargetChain> onTargetChain;
  // Two levels can be absent here: the holder itself, and the List inside it.
  std::shared_ptr<ReorderableBattleSkillWeapon> weapons;
  std::string hitEffect;
  bool fixedDuration = false;
  // Four of the five effect types have a payload of their own; ON_LINE has no entry, so none of
  // the four is shown for it.
  static constexpr ConditionalFieldAttribute kShown[] = {
      {"onTarget", "effectType", "ON_TARGET"},
      {"onPos", "effectType", "ON_POS"},
      {"onTargetOne2Multi", "effectType", "ON_TARGET_ONE2MULTI"},
      {"onTargetChain", "effectType", "ON_TARGET_CHAIN"}};
  static void DescribeFields(engine::RecordFields<BattleSkillWeaponConfig>& f) {
    f.Field("name", &BattleSkillWeaponConfig::name)
        .Field("effectType", &BattleSkillWeaponConfig::effectType)
        .Field("onTarget", &BattleSkillWeaponConfig::onTarget)
        .Field("onPos", &BattleSkillWeaponConfig::onPos)
        .Field("onTargetOne2Multi", &BattleSkillWeaponConfig::onTargetOne2Multi)
        .Field("onTargetChain", &BattleSkillWeaponConfig::onTargetChain)
        .Field("weapons", &BattleSkillWeaponConfig::weapons)
        .Field("hitEffect", &BattleSkillWeaponConfig::hitEffect)
        .Field("fixedDuration", &BattleSkillWeaponConfig::fixedDuration);
  }
};

struct BattleSkillLocationConfig : engine::Record {
  virtual ~BattleSkillLocationConfig() = default;
  // Starts as an empty list and not as null, unlike most references in these records. Null in the
  // scene data still clears it, so readers cannot rely on it being set.
  std::shared_ptr<Pelkar::UI::TweenPathParagraph::List> paragraphs =
      std::make_shared<Pelkar::UI::TweenPathParagraph::List>();
  bool lookForward = false;
  bool lockRotation = true;
  BATTLE_SKILL_LOCATION_TYPE locationType = BATTLE_SKILL_LOCATION_TYPE::ON_TARGET;
  engine::Vector3 specPos;
  float reservedDistance = 0;
  // The fixed position matters for ON_POS only; with the default ON_TARGET the editor hides it.
  static constexpr ConditionalFieldAttribute kShown[] = {{"specPos", "locationType", "ON_POS"}};
  static void DescribeFields(engine::RecordFields<BattleSkillLocationConfig>& f) {
    f.Field("paragraphs", &BattleSkillLocationConfig::paragraphs)
        .Field("lookForward", &BattleSkillLocationConfig::lookForward)
        .Field("lockRotation", &BattleSkillLocationConfig::lockRotation)
        .Field("locationType", &BattleSkillLocationConfig::locationType)
        .Field("specPos", &BattleSkillLocationConfig::specPos)
        .Field("reservedDistance", &BattleSkillLocationConfig::reservedDistance);
  }
};

// The last four are BattleHelper.ShakeCamera's arguments.
struct BattleSkillShakeConfig : engine::Record {
  virtual ~BattleSkillShakeConfig() = default;
  // Not passed to ShakeCamera. The four below follow that function's parameter order, and as all
  // are floats the compiler would not notice a swap.
  float shiftTime = 0;
  float magnitude = 0;
  float roughness = 0;
  float fadeInTime = 0;
  float fadeOutTime = 0;
  static void DescribeFields(engine::RecordFields<BattleSkillShakeConfig>& f) {
    f.Field("shiftTime", &BattleSkillShakeConfig::shiftTime)
        .Field("magnitude", &BattleSkillShakeConfig::magnitude)
        .Field("roughness", &BattleSkillShakeConfig::roughness)
        .Field("fadeInTime", &BattleSkillShakeConfig::fadeInTime)
        .Field("fadeOutTime", &BattleSkillShakeConfig::fadeOutTime);
  }
};

// One skill's staging: a data asset (".asset" of type "BattleSkillActionConfig").
class BattleSkillActionConfig : public engine::ScriptableObject, public engine::SceneAsset {
 public:
  // The type name must match the one RegisterBattleSkillTypes registers for this class.
  BattleSkillActionConfig() : engine::ScriptableObject("BattleSkillActionConfig") {}

  float keyPointDelay = 0;  // melee: the hit point; ranged: the missile's landing
  bool forceLookTarget = false;
  std::vector<float> keyPointOffset;
  float duration = 0;  // then the next skill of the chain starts
  // Flag and reference are independent members, here and in the pairs below: a flag can be true
  // with a null record, or false with one still attached. Test both before use.
  bool hasTimeline = false;
  std::shared_ptr<engine::TimelineAsset> timelineAsset;
  bool hasEffectDamage = false;
  std::shared_ptr<BattleSkillEffectConfig> effectConfigDamage;
  bool hasEffectHeal = false;
  std::shared_ptr<BattleSkillEffectConfig> effectConfigHeal;
  bool hasWeapon = false;
  std::shared_ptr<BattleSkillWeaponConfig> weaponConfig;
  bool hasLocationChange = false;
  std::shared_ptr<BattleSkillLocationConfig> locationConfig;
  bool hasCameraShake = false;
  std::shared_ptr<BattleSkillShakeConfig> shakeConfig;

  // Ties each optional record to its flag, for example weaponConfig is shown while hasWeapon is
  // true. Fields without an entry, such as duration, carry no condition.
  static constexpr ConditionalFieldAttribute kShown[] = {
      {"timelineAsset", "hasTimeline", "true"},         {"effectConfigDamage", "hasEffectDamage", "true"},
      {"effectConfigHeal", "hasEffectHeal", "true"},    {"weaponConfig", "hasWeapon", "true"},
      {"locationConfig", "hasLocationChange", "true"}, {"shakeConfig", "hasCameraShake", "true"}};

  // Defined in the .cpp file; extend it along with the members.
  static void DescribeFields(engine::RecordFields<BattleSkillActionConfig>& f);
};

// Links a skill number to its staging. The staging is an asset held by handle, whereas the records
// nested inside it are held by shared pointer.
struct BattleSkillAction : engine::Record {
  virtual ~BattleSkillAction() = default;
  int32_t skillID = 0;
  engine::Handle<BattleSkillActionConfig> config;
  static void DescribeFields(engine::RecordFields<BattleSkillAction>& f);
};

// Follows the same pattern as the weapon holder, with the qualified call again keeping the
// function from calling itself.
struct ReorderableBattleSkillAction : ReorderableRecordList<BattleSkillAction> {
  static void DescribeFields(engine::RecordFields<ReorderableBattleSkillAction>& f) {
    ReorderableRecordList::DescribeFields(f);
  }
};

// The unit's skill actions; needs an animator on the same object.
class BattleSkillActionManager : public engine::Behaviour {
 public:
  // The holder exists from the start but its List is still null, so a script that adds the first
  // action has to set a list before it can append.
  std::shared_ptr<ReorderableBattleSkillAction> action = std::make_shared<ReorderableBattleSkillAction>();
};

// The unit's death, hit, revive, second hit and two reserve timelines.
class BattleTimelineConfig : public engine::Behaviour {
 public:
  // All six start null, meaning the unit has no timeline for that event until one is assigned.
  std::shared_ptr<engine::TimelineAsset> deadTimelineAsset;
  std::shared_ptr<engine::TimelineAsset> hitTimelineAsset;
  std::shared_ptr<engine::TimelineAsset> reviveTimelineAsset;
  std::shared_ptr<engine::TimelineAsset> hitTimelineAsset2;
  std::shared_ptr<engine::TimelineAsset> reserveTimelineAsset1;
  std::shared_ptr<engine::TimelineAsset> reserveTimelineAsset2;
};

class BattleBasicConfig : public engine::Behaviour {
 public:
  float bodyRadius = 1;  // how far the idle model reaches forward
};

// An object of a dungeon, read by the scripts.
class DungeonObject : public engine::Behaviour {
 public:
  float openTime = 0;
  float radius = 0.5f;
};

// The editor's tooltips, by field (authoring only).
struct BattleFieldTooltip {
  // Plain pointers that own nothing; the table fills them with string literals, which live as long
  // as the program.
  const char* owner;
  const char* field;
  const char* text;
};
// This declaration also gives the table external linkage; a const array defined at namespace scope
// without it would be private to its .cpp file.
extern const BattleFieldTooltip kBattleFieldTooltips[15];

// Component types and the data-asset class.
void RegisterBattleSkillTypes();
