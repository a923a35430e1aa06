// The soft keyboard's messages and their listeners.
#include "services/KeyboardEventHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/device/NativeMessageReceivers.h"

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files. Being a handle, it reads as null once its handler is destroyed, with no explicit
// reset.
engine::Handle<KeyboardEventHandler>& Instance() {
  static engine::Handle<KeyboardEventHandler> instance;
  return instance;
}

// The whole of text as a finite float, read without the locale.
std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Each test rejects something different: ec takes "" and "1e40" (out of float range), ptr takes
  // leftovers as in "5a0", and isfinite takes "nan" and "inf", which from_chars itself accepts.
  if (ec != std::errc{} || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string KeyboardEventHandler::NumberText(float value) {
  char buffer[32];
  // Without a format argument, to_chars writes the shortest text that reads back as the same
  // float, which fits easily in 32 characters. It adds no terminator, so the string is built from
  // the two pointers.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

KeyboardEventHandler* KeyboardEventHandler::instance() { return Instance().get(); }

void KeyboardEventHandler::Awake() {
  // A later handler never displaces a live one. It is not promoted afterwards either, since the
  // slot is claimed only here, in Awake.
  if (Instance().get() == nullptr) Instance() = this;
}

void KeyboardEventHandler::iOSOnKeyboardWillShow(const std::string& param) {
  const std::string_view text = param;
  // The split is at the first blank only. "540  0.25" leaves " 0.25" for the duration, which fails
  // because from_chars skips no leading blanks.
  const size_t blank = text.find(' ');
  const std::optional<float> height =
      blank == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(0, blank));
  const std::optional<float> duration =
      blank == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(blank + 1));
  // Both numbers are checked before anything is logged or called, so listeners never see half a
  // message.
  if (!height || !duration) {
    engine::Log::Error("keyboard show message is not two numbers \"height duration\"", this);
    return;
  }
  engine::Log::Error("on will show called ", this);
  engine::Log::Error(NumberText(*height), this);
  engine::Log::Error(NumberText(*duration), this);
  // A snapshot: a listener that registers or unregisters takes effect from the next message.
  const std::vector<OnKeyboardWillShow> listeners = m_on_show;
  for (const OnKeyboardWillShow& l : listeners) l(*height, *duration);
}

void KeyboardEventHandler::iOSOnKeyboardHide() {
  // Copied for the same reason as in the show message: a listener may change m_on_hide, which
  // could invalidate a loop running over it.
  const std::vector<OnKeyboardHide> listeners = m_on_hide;
  for (const OnKeyboardHide& l : listeners) l();
}

void KeyboardEventHandler::RegisterEvent(OnKeyboardWillShow onShow, OnKeyboardHide onHide) {
  m_on_show.push_back(std::move(onShow));
  m_on_hide.push_back(std::move(onHide));
}

void KeyboardEventHandler::UnRegisterEvent(const OnKeyboardWillShow& onShow, const OnKeyboardHide& onHide) {
  // The last registration goes first, as removing from a multicast list does.
  auto remove_last = [](auto& list, const auto& listener) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it == listener) {
        // A reverse iterator's base() is one element past the one it refers to, so it is advanced
        // first. For a match at index 1 of 3, base() is index 2 and next(it).base() is index 1.
        list.erase(std::next(it).base());
        return;
      }
    }
  };
  // The lists are searched separately, so a pair that matches in one only is removed from that
  // one. No match changes nothing.
  remove_last(m_on_show, onShow);
  remove_last(m_on_hide, onHide);
}

void KeyboardEventHandler::RegisterComponentType() {
  using engine::NativeMessageReceivers;
  engine::ComponentType::Register<KeyboardEventHandler>("KeyboardEventHandler");
  NativeMessageReceivers::Register<KeyboardEventHandler>("iOSOnKeyboardWillShow",
                                                         &KeyboardEventHandler::iOSOnKeyboardWillShow);
  NativeMessageReceivers::Register<KeyboardEventHandler>("iOSOnKeyboardHide",
                                                         &KeyboardEventHandler::iOSOnKeyboardHide);
}
