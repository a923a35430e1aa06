/*
 * Holds IPv4 and IPv6 socket addresses in one sockaddr_storage, whose family field decides which
 * struct the bytes are read as. Literal parsing and FromSockaddr both start from a zeroed object
 * and set m_length to the size of the family's struct; equality depends on this, since it compares
 * raw bytes. Resolve tries the literal parser first, and passes each answer of the system resolver
 * through FromSockaddr.
 */
#include "engine/net/NetAddress.h"

#include <atomic>
#include <cstring>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace engine::net {

namespace {
std::atomic<int> g_resolver_lookups{0};
}  // namespace

// Zeroing also clears padding, which the byte comparison would otherwise see. The family is then
// neither IPv4 nor IPv6, so ToString gives an empty text and port gives 0.
NetAddress::NetAddress() { std::memset(&m_storage, 0, sizeof m_storage); }

std::optional<NetAddress> NetAddress::ParseLiteral(std::string_view text) {
  // inet_pton wants a terminated string; a literal is short.
  if (text.empty() || text.size() > INET6_ADDRSTRLEN) return std::nullopt;
  if (text.find('\0') != std::string_view::npos) return std::nullopt;  // never cut short
  const std::string s(text);
  NetAddress a;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&a.m_storage);
  if (inet_pton(AF_INET, s.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    a.m_length = sizeof(sockaddr_in);
    return a;
  }
  // Starts again from zeroes, so nothing of the IPv4 attempt is left under the IPv6 fields.
  a = NetAddress();
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.m_storage);
  if (inet_pton(AF_INET6, s.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    a.m_length = sizeof(sockaddr_in6);
    return a;
  }
  return std::nullopt;
}

std::vector<NetAddress> NetAddress::Resolve(const std::string& host, std::string* error) {
  if (auto literal = ParseLiteral(host)) return {*literal};
  std::vector<NetAddress> list;
  if (host.empty()) {
    if (error) *error = "empty host name";
    return list;
  }
  if (host.find('\0') != std::string::npos) {
    if (error) *error = "host name holds a NUL byte";
    return list;
  }
  // Relaxed order is enough, because the counter guards no other data.
  g_resolver_lookups.fetch_add(1, std::memory_order_relaxed);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* answer = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &answer);
  if (rc != 0) {
    if (error) *error = gai_strerror(rc);
    return list;
  }
  for (addrinfo* ai = answer; ai != nullptr; ai = ai->ai_next) {
    auto a = FromSockaddr(ai->ai_addr, ai->ai_addrlen);
    if (!a) continue;
    bool seen = false;
    // A linear search keeps the first of equal addresses and so the resolver's order.
    for (const NetAddress& b : list) seen = seen || b == *a;
    if (!seen) list.push_back(*a);
  }
  freeaddrinfo(answer);
  if (list.empty() && error) *error = "no address in the answer";
  return list;
}

int NetAddress::ResolverLookups() { return g_resolver_lookups.load(std::memory_order_relaxed); }

int NetAddress::family() const { return m_storage.ss_family; }

std::string NetAddress::ToString() const {
  char text[INET6_ADDRSTRLEN] = {};
  if (family() == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&m_storage)->sin_addr, text,
              sizeof text);
  } else if (family() == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&m_storage)->sin6_addr, text,
              sizeof text);
  }
  return text;
}

std::uint16_t NetAddress::port() const {
  // Ports are stored in network byte order: 80 is held as the bytes 0x00 0x50, and ntohs turns it
  // back into 80.
  if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&m_storage)->sin_port);
  if (family() == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6*>(&m_storage)->sin6_port);
  return 0;
}

// Works on a copy, so the original keeps its port; with neither family set, the copy is unchanged.
NetAddress NetAddress::WithPort(std::uint16_t port) const {
  NetAddress a = *this;
  if (family() == AF_INET) reinterpret_cast<sockaddr_in*>(&a.m_storage)->sin_port = htons(port);
  if (family() == AF_INET6) reinterpret_cast<sockaddr_in6*>(&a.m_storage)->sin6_port = htons(port);
  return a;
}

std::optional<NetAddress> NetAddress::FromSockaddr(const sockaddr* addr, socklen_t length) {
  if (addr == nullptr) return std::nullopt;
  NetAddress a;
  // The length is checked before copying, so a buffer shorter than its family's struct is rejected
  // and not read past its end.
  if (addr->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    std::memcpy(&a.m_storage, addr, sizeof(sockaddr_in));
    a.m_length = sizeof(sockaddr_in);
    return a;
  }
  if (addr->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    std::memcpy(&a.m_storage, addr, sizeof(sockaddr_in6));
    a.m_length = sizeof(sockaddr_in6);
    return a;
  }
  return std::nullopt;
}

bool operator==(const NetAddress& a, const NetAddress& b) {
  // The port lies inside the compared bytes, so the same host with two ports is unequal. Comparing
  // m_length first keeps the two families apart.
  return a.m_length == b.m_length && std::memcmp(&a.m_storage, &b.m_storage, a.m_length) == 0;
}

}  // namespace engine::net
