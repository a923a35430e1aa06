// The channels animation curves may drive: the transform's placement and the float channels
// component types register as animatable (colours and vectors by channel), set directly.
//
//   engine::AnimatedProperties::RegisterFloat<CanvasGroup>("alpha", &CanvasGroup::alpha,
//                                                          &CanvasGroup::set_alpha);
//   engine::AnimatedProperties::RegisterColor<Graphic>("color", &Graphic::color, &Graphic::set_color);
//   // "color.r", "color.g", "color.b", "color.a"
//   auto* p = engine::AnimatedProperties::Find("Image", "color.a");   // Graphic's, by base
//   p->set(*image, 0.5f);
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class ComponentType;
class GameObject;
class Object;

// The transform channels are applied as a whole vector per frame, not one float at a time.
enum class TransformChannel : signed char { None = -1, Position = 0, Euler = 1, Scale = 2 };

struct AnimatedProperty {
  // target is the component of the registered type (or the game object, for "GameObject").
  std::function<float(Object& target)> get;
  std::function<void(Object& target, float value)> set;
};

class AnimatedProperties {
 public:
  // The type named in clip data for the game object's own flags ("active").
  static constexpr const char* kGameObject = "GameObject";

  // type_name is the component type's registered name. A second registration of the same
  // channel replaces the first.
  static void Register(std::string type_name, std::string property, AnimatedProperty p);

  template <class T>
  static void RegisterFloat(const std::string& type, const std::string& name, float (T::*get)() const,
                            void (T::*set)(float)) {
    Register(type, name,
             {[get](Object& o) { return (static_cast<T&>(o).*get)(); },
              [set](Object& o, float v) { (static_cast<T&>(o).*set)(v); }});
  }
  template <class T>
  static void RegisterFloatField(const std::string& type, const std::string& name, float T::*member) {
    Register(type, name,
             {[member](Object& o) { return static_cast<T&>(o).*member; },
              [member](Object& o, float v) { static_cast<T&>(o).*member = v; }});
  }
  // A flag: the curve's value above 0.5 is true.
  template <class T>
  static void RegisterBool(const std::string& type, const std::string& name, bool (T::*get)() const,
                           void (T::*set)(bool)) {
    Register(type, name,
             {[get](Object& o) { return (static_cast<T&>(o).*get)() ? 1.0f : 0.0f; },
              [set](Object& o, float v) { (static_cast<T&>(o).*set)(v > 0.5f); }});
  }
  template <class T, class C>
  static void RegisterColor(const std::string& type, const std::string& name, C (T::*get)() const,
                            void (T::*set)(C)) {
    static const char* const kChannels[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
      Register(type, name + "." + kChannels[i],
               {[get, i](Object& o) { return Channel((static_cast<T&>(o).*get)(), i); },
                [get, set, i](Object& o, float v) {
                  T& t = static_cast<T&>(o);
                  C c = (t.*get)();
                  SetChannel(c, i, v);
                  (t.*set)(c);
                }});
    }
  }
  template <class T, class C>
  static void RegisterColorField(const std::string& type, const std::string& name, C T::*member) {
    RegisterVectorField(type, name, member, {"r", "g", "b", "a"});
  }
  template <class T, class V>
  static void RegisterVectorField(const std::string& type, const std::string& name, V T::*member,
                                  std::initializer_list<const char*> channels = {"x", "y", "z", "w"}) {
    int i = 0;
    for (const char* ch : channels) {
      if (i >= Size<V>()) break;
      Register(type, name + "." + ch,
               {[member, i](Object& o) { return Channel(static_cast<T&>(o).*member, i); },
                [member, i](Object& o, float v) { SetChannel(static_cast<T&>(o).*member, i, v); }});
      ++i;
    }
  }

  // The channel of type (or of one of its bases); nullptr when none is registered.
  static const AnimatedProperty* Find(std::string_view type_name, std::string_view property);
  static const AnimatedProperty* Find(const ComponentType& type, std::string_view property);
  // "localPosition.x" and the like: which vector and which of its components, or None.
  static TransformChannel ParseTransform(std::string_view property, int& component);

  // The engine's own channels: graphic and sprite-renderer colour, canvas-group alpha,
  // image fill, behaviour enabled flags, the game object's active flag. Idempotent.
  static void RegisterBuiltins();

 private:
  template <class V>
  static constexpr int Size() {
    if constexpr (sizeof(V) == 2 * sizeof(float)) return 2;
    else if constexpr (sizeof(V) == 3 * sizeof(float)) return 3;
    else return 4;
  }
  template <class V>
  static float Channel(const V& v, int i) {
    return reinterpret_cast<const float*>(&v)[i];
  }
  template <class V>
  static void SetChannel(V& v, int i, float f) {
    reinterpret_cast<float*>(&v)[i] = f;
  }
};

}  // namespace engine
