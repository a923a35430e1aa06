// The registry of animatable channels and the engine's own entries.
#include "engine/anim/AnimatedProperties.h"

#include <map>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Keyed by registered type name, then channel name.
std::map<std::string, std::map<std::string, AnimatedProperty, std::less<>>, std::less<>>& Table() {
  // Built on first call, so a registration made during static initialisation finds the table
  // ready. The transparent std::less<> lets a string_view be looked up without making a string.
  static std::map<std::string, std::map<std::string, AnimatedProperty, std::less<>>, std::less<>> table;
  return table;
}

// Matches the exact type name only; the walk over base types is in Find. The pointer stays good
// across later registrations, because map nodes don't move, and registering the channel again
// assigns to the same entry.
const AnimatedProperty* FindOwn(std::string_view type_name, std::string_view property) {
  auto& table = Table();
  auto t = table.find(type_name);
  if (t == table.end()) return nullptr;
  auto p = t->second.find(property);
  return p == t->second.end() ? nullptr : &p->second;
}

}  // namespace

void AnimatedProperties::Register(std::string type_name, std::string property, AnimatedProperty p) {
  Table()[std::move(type_name)][std::move(property)] = std::move(p);
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view type_name, std::string_view property) {
  RegisterBuiltins();
  // The game object's flags are found by name alone, with no component type and no bases to walk.
  if (type_name == kGameObject) return FindOwn(type_name, property);
  const ComponentType* type = ComponentType::Find(type_name);
  return type ? Find(*type, property) : nullptr;
}

const AnimatedProperty* AnimatedProperties::Find(const ComponentType& type, std::string_view property) {
  RegisterBuiltins();
  // Goes from the type itself towards its bases, so a channel registered on a derived type hides
  // its base's channel of the same name.
  for (const ComponentType* t = &type; t != nullptr; t = t->base())
    if (const AnimatedProperty* p = FindOwn(t->name(), property)) return p;
  // Every behaviour has its enabled flag.
  if (type.IsBehaviour() && property == "enabled") return FindOwn("Behaviour", property);
  return nullptr;
}

TransformChannel AnimatedProperties::ParseTransform(std::string_view property, int& component) {
  const size_t dot = property.rfind('.');
  // Exactly one character must follow the last dot. For "localScale.y" the dot is at 10 and the
  // size is 12, so it passes and gives component 1 with Scale; "localScale.xy" is refused.
  if (dot == std::string_view::npos || dot + 2 != property.size()) return TransformChannel::None;
  const char axis = property[dot + 1];
  if (axis < 'x' || axis > 'z') return TransformChannel::None;
  // Written before the vector name is checked, so component may have changed even when the result
  // is None.
  component = axis - 'x';
  const std::string_view vec = property.substr(0, dot);
  if (vec == "localPosition") return TransformChannel::Position;
  if (vec == "localEulerAngles") return TransformChannel::Euler;
  if (vec == "localScale") return TransformChannel::Scale;
  return TransformChannel::None;
}

void AnimatedProperties::RegisterBuiltins() {
  static bool done = false;
  if (done) return;
  // Builtins go in once, at the first Find or explicit call, and replace channels already
  // registered under the same names. To override a builtin, call RegisterBuiltins first and
  // register afterwards.
  done = true;
  Register("Behaviour", "enabled",
           {[](Object& o) { return static_cast<Behaviour&>(o).enabled() ? 1.0f : 0.0f; },
            [](Object& o, float v) { static_cast<Behaviour&>(o).set_enabled(v > 0.5f); }});
  Register(kGameObject, "active",
           {[](Object& o) { return static_cast<GameObject&>(o).activeSelf() ? 1.0f : 0.0f; },
            [](Object& o, float v) { static_cast<GameObject&>(o).SetActive(v > 0.5f); }});
  RegisterColor<Graphic>("Graphic", "color", &Graphic::color, &Graphic::set_color);
  RegisterColor<SpriteRenderer>("SpriteRenderer", "color", &SpriteRenderer::color, &SpriteRenderer::set_color);
  RegisterFloat<CanvasGroup>("CanvasGroup", "alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha);
  RegisterFloat<Image>("Image", "fillAmount", &Image::fillAmount, &Image::set_fillAmount);
}

}  // namespace engine
