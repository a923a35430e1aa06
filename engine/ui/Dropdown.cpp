// Drop-downs: the options, the chosen value and its caption, the tappable option list.
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// The list is looked up under this name whenever it is needed and no pointer to it is kept, so
// renaming the object makes the drop-down build another.
constexpr const char* kOptionsName = "Options";

RectTransform* RectOf(GameObject* go) {
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

}  // namespace

// Keeps the chosen index, not the chosen text: value 4 becomes 2 when only three options remain.
// The change event is not raised.
void Dropdown::set_options(std::vector<std::string> options) {
  m_options = std::move(options);
  m_value = Clamped(m_value);
  RefreshShownValue();
}

void Dropdown::set_captionText(Text* text) {
  m_caption_text = text;
  RefreshShownValue();
}

int Dropdown::Clamped(int value) const {
  // Without this an empty list would call std::clamp with an upper bound of -1, below the lower
  // one, which is undefined.
  if (m_options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
}

void Dropdown::Set(int value, bool notify) {
  value = Clamped(value);
  // Compares after clamping: with three options and value 2, setting 9 also gives 2, so nothing
  // changes and no event goes out.
  if (value == m_value) return;
  m_value = value;
  RefreshShownValue();
  // Comes last, so listeners already find the new value and caption in place.
  if (notify) m_on_value_changed.Invoke(m_value);
}

void Dropdown::ClearOptions() {
  m_options.clear();
  m_value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  m_options.insert(m_options.end(), options.begin(), options.end());
  m_value = Clamped(m_value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = m_caption_text.get();
  if (caption == nullptr) return;
  // The index has to be in range here, which is why the methods that change the options clamp or
  // reset m_value before calling this. No options means an empty caption.
  caption->set_text(m_options.empty() ? std::string() : m_options[static_cast<size_t>(m_value)]);
}

// Finds the list, or makes it when create is true. A new list starts inactive, so it does not
// count as expanded until Show has filled it.
GameObject* Dropdown::OptionsRoot(bool create) {
  if (Transform* t = transform()->Find(kOptionsName)) return t->gameObject();
  if (!create) return nullptr;
  GameObject* list = GameObject::Create(kOptionsName, transform());
  list->set_layer(gameObject()->layer());
  list->AddComponent<Image>()->set_color({0.85f, 0.85f, 0.85f, 1});
  list->SetActive(false);
  return list;
}

bool Dropdown::expanded() const {
  Transform* t = transform()->Find(kOptionsName);
  // Looks at the list's own switch, so an inactive parent does not make an open list count as
  // closed.
  return t != nullptr && t->gameObject()->activeSelf();
}

// Rebuilds the rows on each opening; Hide only deactivates the list and leaves them in place. The
// removal loop counts down because DestroyImmediate takes a child out at once, which would shift
// the indices still to come.
void Dropdown::Show() {
  GameObject* list = OptionsRoot(true);
  // The items of an earlier opening go; the options may have changed since.
  for (int i = list->transform()->childCount() - 1; i >= 0; --i)
    Object::DestroyImmediate(list->transform()->GetChild(i)->gameObject());

  // The list hangs below the drop-down, as wide as it, one item a row.
  const float h = m_item_height;
  RectTransform* list_rt = RectOf(list);
  // Both anchors lie on the drop-down's bottom edge and the pivot on the list's top edge, so the
  // list grows downwards. A width delta of 0 keeps the full width; three options at height 30 make
  // it 90 high.
  list_rt->set_anchorMin({0, 0});
  list_rt->set_anchorMax({1, 0});
  list_rt->set_pivot({0.5f, 1});
  list_rt->set_anchoredPosition({0, 0});
  list_rt->set_sizeDelta({0, h * static_cast<float>(m_options.size())});

  const Text* caption = m_caption_text.get();
  // The listeners hold this handle instead of a raw pointer and check it at click time, so a click
  // after the drop-down is gone does nothing.
  const Handle<Dropdown> self(this);
  for (size_t k = 0; k < m_options.size(); ++k) {
    GameObject* item = GameObject::Create("Item" + std::to_string(k), list->transform());
    item->set_layer(gameObject()->layer());
    RectTransform* rt = RectOf(item);
    rt->set_anchorMin({0, 1});
    rt->set_anchorMax({1, 1});
    rt->set_pivot({0.5f, 1});
    // Each row is inset by 2 on all sides. With height 30, row 2 starts at -62 and is 26 high, so
    // it ends at -88 inside its slot of -60 to -90.
    rt->set_sizeDelta({-4, h - 4});
    rt->set_anchoredPosition({0, -h * static_cast<float>(k) - 2});
    auto* image = item->AddComponent<Image>();
    // The row of the current value gets a fixed highlight instead of the item colour.
    image->set_color(k == static_cast<size_t>(m_value) ? Color{0.75f, 0.85f, 1, 1} : m_item_color);
    auto* button = item->AddComponent<Button>();
    button->set_targetGraphic(image);
    const int index = static_cast<int>(k);
    button->onClick().AddListener([self, index] {
      if (Dropdown* d = self.get()) d->Pick(index);
    });

    GameObject* label_go = GameObject::Create("Text", item->transform());
    label_go->set_layer(gameObject()->layer());
    RectTransform* lrt = RectOf(label_go);
    lrt->set_anchorMin({0, 0});
    lrt->set_anchorMax({1, 1});
    lrt->set_sizeDelta({0, 0});
    lrt->set_anchoredPosition({0, 0});
    auto* label = label_go->AddComponent<Text>();
    // The label covers the whole row, so it must not take the pointer hit meant for the button's
    // image beneath it.
    label->set_raycastTarget(false);
    // Rows copy the caption's look; without a caption the labels keep Text's own defaults.
    if (caption != nullptr) {
      label->set_font(caption->font());
      label->set_fontSize(caption->fontSize());
      label->set_color(caption->color());
      label->set_supportRichText(caption->supportRichText());
    }
    label->set_alignment(TextAnchor::MiddleCenter);
    label->set_text(m_options[k]);
  }
  // Activated last, so a closed list appears only when all its rows are complete.
  list->SetActive(true);
}

void Dropdown::Hide() {
  if (GameObject* list = OptionsRoot(false)) list->SetActive(false);
}

void Dropdown::Pick(int index) {
  // Closes the list first, so code that reacts to the new value finds the drop-down already
  // collapsed.
  Hide();
  set_value(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A standard exception from opening or closing is logged with the object's name and goes no
  // further than this click.
  try {
    if (expanded())
      Hide();
    else
      Show();
  } catch (const std::exception& e) {
    Log::Error("Dropdown '" + gameObject()->name() + "' failed: " + e.what(), this);
  }
}

void Dropdown::RegisterComponentType() {
  // Options and caption load through their setters, so the value is clamped and the caption
  // refreshed as they arrive. Item height and colour are plain fields that Show reads at the next
  // opening.
  ComponentType::Register<Dropdown>("Dropdown")
      .Base<Selectable>()
      .Property<std::vector<std::string>>(
          "options", [](const Component& c) { return static_cast<const Dropdown&>(c).m_options; },
          [](Component& c, std::vector<std::string> v) { static_cast<Dropdown&>(c).set_options(std::move(v)); })
      .Property<Handle<Text>>(
          "captionText", [](const Component& c) { return static_cast<const Dropdown&>(c).m_caption_text; },
          [](Component& c, Handle<Text> t) { static_cast<Dropdown&>(c).set_captionText(t.get()); })
      .Property<int>(
          "value", [](const Component& c) { return static_cast<const Dropdown&>(c).m_value; },
          [](Component& c, int v) { static_cast<Dropdown&>(c).SetValueWithoutNotify(v); })
      .Field("itemHeight", &Dropdown::m_item_height)
      .Field("itemColor", &Dropdown::m_item_color)
      .Property<std::vector<PersistentCall>>(
          "onValueChanged",
          [](const Component& c) { return static_cast<const Dropdown&>(c).m_on_value_changed.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<Dropdown&>(c).m_on_value_changed.SetPersistentCalls(std::move(calls));
          })
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue);
}

}  // namespace engine
