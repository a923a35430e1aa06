// Reveals the text of the UI text on its object, one code point at a time in real time,
// stepping over rich-text tags whole and keeping them closed, with extra pauses after
// sentence ends and line breaks; calls a script function once the whole text shows.
//
//   label->set_text("<b>Hi</b> there.");
//   auto* tw = label->gameObject()->AddComponent<Pelkar::UI::TypewriterEffect>();
//   tw->SetOnFinishedCallback(fn);
//   tw->Reset();      // shows "<b>H</b>" now, then a character every 1 / charsPerSecond s
//   tw->Finish();     // the whole text now, and fn
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/lua/FunctionRef.h"

namespace engine {
class Text;
}

namespace Pelkar::UI {

class TypewriterEffect : public engine::Behaviour {
 public:
  int charsPerSecond = 20;
  float delayOnPeriod = 0;
  float delayOnNewLine = 0;
  engine::lua::FunctionRef onFinishedCallback;

  void Reset();
  void Finish();
  void SetOnFinishedCallback(engine::lua::FunctionRef fn) { onFinishedCallback = std::move(fn); }
  bool isActive() const { return mActive; }

  // State, read by tests. Offsets count bytes of the UTF-8 text, always at code point starts.
  const std::string& fullText() const { return mFullText; }
  int currentOffset() const { return mCurrentOffset; }
  const std::vector<std::string>& currentSymbols() const { return mCurrentSymbols; }

  static void RegisterComponentType();

 protected:
  void Update() override;

 private:
  void Step();
  void OnFinished();

  engine::Handle<engine::Text> mText;
  std::string mFullText;
  int mCurrentOffset = 0;
  std::vector<std::string> mCurrentSymbols;
  float mNextChar = 0;
  bool mReset = true;
  bool mActive = false;
};

}  // namespace Pelkar::UI
