#include "engine/net/DownloadHandlerBuffer.h"

namespace engine::net {

void DownloadHandlerBuffer::ReceiveContentLength(std::uint64_t length) {
  // A hint only: a lying server must not make us allocate past the cap.
  if (length <= m_cap) m_data.reserve(static_cast<std::size_t>(length));
}

bool DownloadHandlerBuffer::ReceiveData(std::span<const std::uint8_t> data) {
  if (data.size() > m_cap - m_data.size()) return false;
  m_data.append(reinterpret_cast<const char*>(data.data()), data.size());
  return true;
}

}  // namespace engine::net
