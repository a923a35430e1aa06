// Where a web request's body goes as it arrives: the base of the streaming handlers.
//
//   class ToFile : public engine::net::DownloadHandler {
//     bool ReceiveData(std::span<const std::uint8_t> data) override { ...; return true; }
//   };
//   request->SetDownloadHandler(std::make_unique<ToFile>());
#pragma once

#include <cstdint>
#include <span>

namespace engine::net {

// Called on the main thread, from WebRequests::Step.
class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;
  // The body's announced length, before its first data; not called when the server sends
  // none (a chunked reply).
  virtual void ReceiveContentLength(std::uint64_t /*length*/) {}
  // The next piece of the body. Returning false aborts the request.
  virtual bool ReceiveData(std::span<const std::uint8_t> data) = 0;
  // The whole body has arrived. Not called when the request failed or was aborted.
  virtual void CompleteContent() {}
};

}  // namespace engine::net
