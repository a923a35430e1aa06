// The launcher screen on a terminal.
#include "app/LaunchProgressPrinter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace ferrule {

namespace {

// Passes a null root through as null, so lookups can be chained without checks between them.
engine::GameObject* Child(engine::GameObject* root, const char* path) {
  if (root == nullptr) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// An object that is missing, hidden or without a Text reads as empty, the same as one showing
// nothing.
std::string TextOf(engine::GameObject* go) {
  if (go == nullptr || !go->activeInHierarchy()) return {};
  const engine::Text* text = go->GetComponent<engine::Text>();
  return text ? LaunchProgressPrinter::PlainText(text->text()) : std::string();
}

}  // namespace

// Tags go first, so dots inside and before a tag end up together at the end, where one loop trims
// them. An unclosed '<' drops the rest of the text.
std::string LaunchProgressPrinter::PlainText(const std::string& rich) {
  std::string out;
  bool in_tag = false;
  for (char c : rich) {
    if (c == '<') {
      in_tag = true;
    } else if (c == '>' && in_tag) {
      in_tag = false;
    } else if (!in_tag) {
      out += c;
    }
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

void LaunchProgressPrinter::Poll() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  // The status object marks the launcher scene; without it the remembered texts stay as they were.
  if (canvas == nullptr || Child(canvas, "goGameInfo/txtStatus") == nullptr) return;

  const std::string status = TextOf(Child(canvas, "goGameInfo/txtStatus"));
  if (!status.empty() && status != m_status) std::fprintf(m_out, "  launcher: %s\n", status.c_str());
  // A blank status is not remembered, so lastStatus() keeps the last real one. Progress below does
  // forget, so the same figure prints again after a gap.
  if (!status.empty()) m_status = status;

  const std::string progress = TextOf(Child(canvas, "goProgress/txtProgress"));
  if (!progress.empty() && progress != m_progress) std::fprintf(m_out, "  progress: %s\n", progress.c_str());
  m_progress = progress;

  engine::GameObject* dialog = Child(canvas, "goDialog");
  const bool open = dialog != nullptr && dialog->activeInHierarchy();
  const std::string notice = open ? TextOf(Child(dialog, "goContent/txtContent")) : std::string();
  // A notice counts when the dialog opens or its text changes while open; reopening with the same
  // text counts again.
  if (open && (!m_notice_open || notice != m_notice)) {
    ++m_notices;
    std::fprintf(m_out, "  notice: %s\n", notice.c_str());
  }
  m_notice_open = open;
  if (open) m_notice = notice;
  std::fflush(m_out);
}

}  // namespace ferrule
