/*
 * Finds one coloured component for an object and reads or writes its colour through a common pair
 * of calls. Find stops at the first match, and Get and Set then go through the handles to reach
 * the live one. With no live target, Get returns false and Set does nothing.
 */
#include "ui/ColorTarget.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Pelkar::UI {

void ColorTarget::Find(engine::GameObject* go, bool lights) {
  if ((m_graphic = go->GetComponent<engine::Graphic>())) return;
  if ((m_sprite = go->GetComponent<engine::SpriteRenderer>())) return;
  if (auto* renderer = go->GetComponent<engine::Renderer>())
    if ((m_material = renderer->material())) return;
  if (lights)
    if ((m_light = go->GetComponent<engine::Light>())) return;
  // Searched last, so a graphic in a child never wins over the object's own components.
  m_graphic = go->GetComponentInChildren<engine::Graphic>();
}

bool ColorTarget::Get(engine::Color& c) const {
  if (auto* g = m_graphic.get()) {
    c = g->color();
  } else if (auto* s = m_sprite.get()) {
    c = s->color();
  } else if (auto* m = m_material.get()) {
    c = m->GetColor(kMainColor);
  } else if (auto* l = m_light.get()) {
    c = l->color;
  } else {
    return false;
  }
  return true;
}

void ColorTarget::Set(engine::Color c) {
  if (auto* g = m_graphic.get()) {
    g->set_color(c);
  } else if (auto* m = m_material.get()) {
    m->SetColor(kMainColor, c);
  } else if (auto* s = m_sprite.get()) {
    s->set_color(c);
  } else if (auto* l = m_light.get()) {
    // The enabled state follows the colour both ways: a fade to black switches the light off, and
    // a brighter colour switches it on again. Alpha does not count.
    l->color = c;
    // A black light costs a pass for nothing.
    l->set_enabled(c.r + c.g + c.b > 0.01f);
  }
}

}  // namespace Pelkar::UI
