// Images: sprite selection, fill settings and native sizing.
#include "engine/ui/Image.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Image::set_sprite(Sprite* sprite) {
  if (m_sprite.get() == sprite && m_sprite.name() == (sprite ? sprite->name() : "")) return;
  m_sprite = sprite;
  SetAllDirty();
}

void Image::set_overrideSprite(Sprite* sprite) {
  if (m_override_sprite.get() == sprite) return;
  m_override_sprite = sprite;
  SetAllDirty();
}

Sprite* Image::activeSprite() const {
  Sprite* s = m_override_sprite.get();
  return s != nullptr ? s : m_sprite.get();
}

void Image::set_type(Type type) {
  if (m_type == type) return;
  m_type = type;
  SetVerticesDirty();
}

void Image::set_preserveAspect(bool value) {
  if (m_preserve_aspect == value) return;
  m_preserve_aspect = value;
  SetVerticesDirty();
}

void Image::set_fillCenter(bool value) {
  if (m_fill_center == value) return;
  m_fill_center = value;
  SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod method) {
  if (m_fill_method == method) return;
  m_fill_method = method;
  SetVerticesDirty();
  m_fill_origin = 0;
}

void Image::set_fillAmount(float amount) {
  const float clamped = Mathf::Clamp01(amount);
  if (m_fill_amount == clamped) return;
  m_fill_amount = clamped;
  SetVerticesDirty();
}

void Image::set_fillClockwise(bool value) {
  if (m_fill_clockwise == value) return;
  m_fill_clockwise = value;
  SetVerticesDirty();
}

void Image::set_fillOrigin(int origin) {
  if (m_fill_origin == origin) return;
  m_fill_origin = origin;
  SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
  const Sprite* s = activeSprite();
  const float sprite_ppu = s != nullptr ? s->pixelsPerUnit() : 100.0f;
  const Canvas* c = canvas();
  const float reference = c != nullptr ? c->referencePixelsPerUnit() : 100.0f;
  return reference > 0 ? sprite_ppu / reference : sprite_ppu / 100.0f;
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  if (s == nullptr) return;
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const float ppu = pixelsPerUnit();
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta({s->rect().width / ppu, s->rect().height / ppu});
  SetAllDirty();
}

float Image::preferredWidth() const {
  const Sprite* s = activeSprite();
  return s != nullptr ? s->rect().width / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
  const Sprite* s = activeSprite();
  return s != nullptr ? s->rect().height / pixelsPerUnit() : 0.0f;
}

Texture2D* Image::mainTexture() const {
  if (const Sprite* s = activeSprite(); s != nullptr && s->texture() != nullptr) return s->texture();
  if (const Material* m = material(); m != nullptr)
    if (auto* t = dynamic_cast<Texture2D*>(m->GetTexture("_MainTex"))) return t;
  return whiteTexture();
}

void Image::RegisterComponentType() {
  ComponentType::Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::m_sprite)
      .Field("type", &Image::m_type)
      .Field("preserveAspect", &Image::m_preserve_aspect)
      .Field("fillCenter", &Image::m_fill_center)
      .Field("fillMethod", &Image::m_fill_method)
      .Property<float>(
          "fillAmount", [](const Component& c) { return static_cast<const Image&>(c).m_fill_amount; },
          [](Component& c, float v) { static_cast<Image&>(c).m_fill_amount = Mathf::Clamp01(v); })
      .Field("fillClockwise", &Image::m_fill_clockwise)
      .Field("fillOrigin", &Image::m_fill_origin)
      .Field("alphaHitTestMinimumThreshold", &Image::m_alpha_hit_threshold);
}

}  // namespace engine
