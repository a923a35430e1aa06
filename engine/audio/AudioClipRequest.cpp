/*
 * Fetches a clip's bytes with a net::WebRequest and decodes them when the transfer completes.
 * SendWebRequest hooks OnTransferDone to the transfer, and that method completes this operation
 * with either a clip or an error. Dispose takes the same path once the request is sent, while an
 * unsent request completes by itself.
 */
#include "engine/audio/AudioClipRequest.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/net/WebRequest.h"

namespace engine {

namespace {

// The file's name without folders, query or extension.
std::string ClipName(std::string_view url) {
  // The query goes first, as it may hold slashes or dots of its own: "/sounds/boom.wav?v=2" gives
  // "boom".
  url = url.substr(0, url.find_first_of("?#"));
  if (const std::size_t slash = url.rfind('/'); slash != std::string_view::npos)
    url.remove_prefix(slash + 1);
  // A leading dot is kept, so a file named ".wav" does not end up with an empty name.
  if (const std::size_t dot = url.rfind('.'); dot != std::string_view::npos && dot > 0)
    url = url.substr(0, dot);
  return std::string(url);
}

}  // namespace

std::shared_ptr<AudioClipRequest> AudioClipRequest::GetAudioClip(std::string url, AudioType type) {
  return std::shared_ptr<AudioClipRequest>(new AudioClipRequest(std::move(url), type));
}

AudioClipRequest::~AudioClipRequest() {
  if (m_request && !m_request->isDone()) m_request->Dispose();
}

std::shared_ptr<AudioClipRequest> AudioClipRequest::SendWebRequest() {
  auto self = std::static_pointer_cast<AudioClipRequest>(shared_from_this());
  if (m_sent) return self;
  m_sent = true;
  m_request = net::WebRequest::Get(m_url);
  // A shared pointer here would form a cycle, as this request owns the transfer that owns the
  // callback. During destruction lock() yields null, so OnTransferDone is not run on a dying
  // object.
  std::weak_ptr<AudioClipRequest> weak = self;
  m_request->AddCompleted([weak](AsyncOperation&) {
    if (auto request = weak.lock()) request->OnTransferDone();
  });
  // Sent only after the callback is attached, because a location that cannot be mapped completes
  // inside this call.
  m_request->SendWebRequest();
  return self;
}

void AudioClipRequest::OnTransferDone() {
  if (!m_request->error().empty()) {
    Complete(m_request->error());
    return;
  }
  const std::string_view body = m_request->text();
  std::string error;
  m_clip = AudioClip::Decode(
      ClipName(m_url),
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()),
      error);
  // The body is no longer needed once decoded; the transfer is over, so this only frees it.
  m_request->Dispose();
  Complete(m_clip ? std::string() : "cannot decode " + m_url + ": " + error);
}

void AudioClipRequest::Dispose() {
  if (!m_sent) {
    // Marks the request as used, so a later SendWebRequest returns without starting a transfer.
    m_sent = true;
    Complete("Request disposed");
    return;
  }
  if (m_request) m_request->Dispose();  // completes this request through OnTransferDone
}

}  // namespace engine
