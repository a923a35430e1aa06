// A layout aid: logs an error when its UI text is truncated or its best-fit settings are wrong.
// It only logs; the text is never changed.
//
//   go->AddComponent<TextLengthCheck>();   // on enable: "text length not enough <name>" if cut
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class TextLengthCheck : public engine::Behaviour {
 public:
  int minAllowSize = 9;
  bool delayUpdate = false;

  void Check();

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Handle<engine::Text> m_text;
  engine::Handle<engine::RectTransform> m_rect;
};
