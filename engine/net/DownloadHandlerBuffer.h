// A download handler that keeps the whole body in memory, up to a cap.
//
//   auto request = engine::net::WebRequest::Get(url);   // has one of these by default
//   ... once done:
//   request->text();                                     // the body as text
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/DownloadHandler.h"
#include "engine/net/NetConfig.h"

namespace engine::net {

class DownloadHandlerBuffer : public DownloadHandler {
 public:
  explicit DownloadHandlerBuffer(std::size_t cap = kWebBodyCap) : m_cap(cap) {}

  void ReceiveContentLength(std::uint64_t length) override;
  // False (the request aborts) once the body would pass the cap.
  bool ReceiveData(std::span<const std::uint8_t> data) override;

  const std::string& data() const { return m_data; }
  std::string_view text() const { return m_data; }

 private:
  std::size_t m_cap;
  std::string m_data;
};

}  // namespace engine::net
