// The linked text component.
#include "ui/HrefTextControl.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Text.h"

// Shows a text through HrefTextTransform and keeps its links in hrefList, which clicks and
// GetHrefLink read later. The Text component is looked up on first need and then held; without
// one, the link list is still updated but nothing is shown.
void HrefTextControl::SetHrefText(std::optional<std::string_view> inputStr) {
  if (!inputStr) return;
  std::string shown = HrefTextTransform::Transform(*inputStr, hrefList);
  if (inputStr->empty()) hrefList.clear();
  if (!m_text) {
    m_text = GetComponent<engine::Text>();
    if (!m_text) return;
    // Switched on only when the component is looked up, not with each new text.
    m_text->set_supportRichText(true);
  }
  m_text->set_text(std::move(shown));
}

void HrefTextControl::OnPointerClick(engine::Vector2 /*screenPosition*/) {
  if (!onClick.alive() || hrefList.empty()) return;
  // A copy: the handler may set a new text and refill the list.
  const LinkData first = hrefList.front();
  const engine::lua::FunctionRef fn = onClick;
  fn.Call(first.linkType, first.linkArg1, first.linkArg2);
}

std::vector<std::string> HrefTextControl::GetHrefLink(int index) const {
  if (index < 0 || index >= GetHrefLinkNum()) return {};
  const LinkData& l = hrefList[static_cast<std::size_t>(index)];
  return {l.linkType, l.linkArg1, l.linkArg2};
}

void HrefTextControl::RegisterComponentType() {
  engine::ComponentType::Register<HrefTextControl>("HrefTextControl");
}
