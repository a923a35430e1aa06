#include "ui/TypewriterEffect.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "ui/TextUtility.h"

namespace Pelkar::UI {

namespace {

// Bytes of the UTF-8 sequence that starts with lead; a stray byte counts as one, so a broken
// text still moves on.
int SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

int CodePointLength(const std::string& text, int offset) {
  const int left = static_cast<int>(text.size()) - offset;
  if (left <= 0) return 1;
  return std::min(SequenceLength(static_cast<unsigned char>(text[static_cast<size_t>(offset)])), left);
}

}  // namespace

void TypewriterEffect::Reset() {
  mReset = true;
  mActive = true;
  mNextChar = 0;
  mCurrentOffset = 0;
  mCurrentSymbols.clear();
  Step();
}

void TypewriterEffect::Finish() {
  if (!mActive) return;
  mActive = false;
  mCurrentOffset = static_cast<int>(mFullText.size());
  mCurrentSymbols.clear();
  if (engine::Text* text = mText.get()) text->set_text(mFullText);
  OnFinished();
}

void TypewriterEffect::Update() { Step(); }

void TypewriterEffect::Step() {
  if (!mActive) return;
  if (mReset) {
    mCurrentOffset = 0;
    mCurrentSymbols.clear();
    mReset = false;
    mText = GetComponent<engine::Text>();
    mFullText = mText ? mText->text() : std::string();
  }
  const int length = static_cast<int>(mFullText.size());
  const float now = engine::Time::realtimeSinceStartup();
  while (mCurrentOffset < length && mNextChar <= now) {
    const int last = mCurrentOffset;
    charsPerSecond = std::max(1, charsPerSecond);
    while (TextUtility::ParseSymbol(mFullText, mCurrentOffset, &mCurrentSymbols)) {
    }
    mCurrentOffset += CodePointLength(mFullText, mCurrentOffset);
    if (mCurrentOffset > length) break;

    float delay = 1.0f / static_cast<float>(charsPerSecond);
    const char c = last < length ? mFullText[static_cast<size_t>(last)] : '\n';
    if (c == '\n') {
      delay += delayOnNewLine;
    } else {
      const int next = last + CodePointLength(mFullText, last);
      const bool word_end = next >= length || static_cast<unsigned char>(mFullText[static_cast<size_t>(next)]) <= 32;
      if (word_end && (c == '.' || c == '!' || c == '?')) delay += delayOnPeriod;
    }
    mNextChar = delay + (mNextChar == 0 ? now : mNextChar);
    if (engine::Text* text = mText.get()) text->set_text(TextUtility::CloseSymbols(mFullText, mCurrentOffset, mCurrentSymbols));
  }
  if (mCurrentOffset >= length) {
    // Inactive before the call, so a script that types the next text from it keeps typing.
    mActive = false;
    OnFinished();
  }
}

// The function is taken out before the call, so one set from inside it stays; this holder's
// count goes with it.
void TypewriterEffect::OnFinished() {
  engine::lua::FunctionRef fn = std::move(onFinishedCallback);
  onFinishedCallback = engine::lua::FunctionRef();
  if (fn.alive()) fn.Call();
  fn.Release();
}

void TypewriterEffect::RegisterComponentType() {
  engine::ComponentType::Register<TypewriterEffect>("Pelkar.UI.TypewriterEffect")
      .Field("charsPerSecond", &TypewriterEffect::charsPerSecond)
      .Field("delayOnPeriod", &TypewriterEffect::delayOnPeriod)
      .Field("delayOnNewLine", &TypewriterEffect::delayOnNewLine);
}

}  // namespace Pelkar::UI
