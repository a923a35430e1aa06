// Loading an audio clip through the web-request facility: an AsyncOperation that fetches a
// file:// (or http) location, or a packaged "jar:" one, and decodes the clip.
//
//   auto request = engine::AudioClipRequest::GetAudioClip(
//       "file://" + dir + "/click.wav", engine::AudioType::WAV)->SendWebRequest();
//   co_await request;                        // in a routine; web requests step every frame
//   if (request->error().empty()) source->set_clip(request->audioClip().get());
//   request->Dispose();
//
//   // "jar:file:///data/app/base.apk!/assets/sounds/click.wav" reads
//   // "file://" + Application::streamingAssetsPath() + "/sounds/click.wav"
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioType.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

namespace net {
class WebRequest;
}  // namespace net

class AudioClipRequest : public AsyncOperation {
 public:
  // A request for the clip at url; nothing happens until SendWebRequest.
  static std::shared_ptr<AudioClipRequest> GetAudioClip(std::string url,
                                                        AudioType type = AudioType::UNKNOWN);
  ~AudioClipRequest() override;

  // Starts the transfer and returns this request. It completes in a later frame's web
  // request step, with the clip or with an error: the transfer's own, or "cannot decode
  // <url>: ..." for bytes that are no WAV file. A "jar:" location that cannot be mapped (see
  // net::WebRequest::MapLocation) completes at once with its error. A second call does nothing.
  std::shared_ptr<AudioClipRequest> SendWebRequest();
  // Aborts a transfer in flight (completing with "Request disposed") and frees its body;
  // a clip already delivered stays with whoever holds it.
  void Dispose();

  const std::string& url() const { return m_url; }
  AudioType audioType() const { return m_type; }
  // The clip once the request succeeded, else nullptr. Its name is the file's name without
  // its extension.
  const std::shared_ptr<AudioClip>& audioClip() const { return m_clip; }

 private:
  AudioClipRequest(std::string url, AudioType type) : m_url(std::move(url)), m_type(type) {}
  void OnTransferDone();

  std::string m_url;
  AudioType m_type;
  std::shared_ptr<net::WebRequest> m_request;
  std::shared_ptr<AudioClip> m_clip;
  bool m_sent = false;
};

}  // namespace engine
