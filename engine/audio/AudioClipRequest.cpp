#include "engine/audio/AudioClipRequest.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace {

constexpr std::string_view kJarPrefix = "jar:";
constexpr std::string_view kAssetsMark = "!/assets/";

// A relative path that stays inside the folder it is joined to.
bool IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (path.substr(start, slash - start) == "..") return false;
    start = slash + 1;
  }
  return true;
}

// The file's name without folders, query or extension.
std::string ClipName(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  if (const std::size_t slash = url.rfind('/'); slash != std::string_view::npos)
    url.remove_prefix(slash + 1);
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

std::string AudioClipRequest::MapLocation(const std::string& url, std::string& error) {
  error.clear();
  if (url.compare(0, kJarPrefix.size(), kJarPrefix) != 0) return url;
  const std::size_t mark = url.find(kAssetsMark);
  if (mark == std::string::npos) {
    error = "unsupported jar location " + url + " (expected jar:file://<apk>!/assets/<path>)";
    return {};
  }
  const std::string path = url.substr(mark + kAssetsMark.size());
  if (!IsSafeRelative(path)) {
    error = "refused jar location " + url + ": the asset path must stay inside the assets";
    return {};
  }
  const std::string& root = Application::streamingAssetsPath();
  if (root.empty()) {
    error = "cannot read " + url + ": the streaming assets folder is not set";
    return {};
  }
  return "file://" + root + "/" + path;
}

std::shared_ptr<AudioClipRequest> AudioClipRequest::SendWebRequest() {
  auto self = std::static_pointer_cast<AudioClipRequest>(shared_from_this());
  if (m_sent) return self;
  m_sent = true;
  std::string error;
  std::string location = MapLocation(m_url, error);
  if (!error.empty()) {
    Complete(std::move(error));
    return self;
  }
  m_request = net::WebRequest::Get(std::move(location));
  std::weak_ptr<AudioClipRequest> weak = self;
  m_request->AddCompleted([weak](AsyncOperation&) {
    if (auto request = weak.lock()) request->OnTransferDone();
  });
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
    m_sent = true;
    Complete("Request disposed");
    return;
  }
  if (m_request) m_request->Dispose();  // completes this request through OnTransferDone
}

}  // namespace engine
