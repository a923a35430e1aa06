// An IPv4 or IPv6 socket address, with parsing of address literals and host-name lookup.
//
//   auto a = engine::net::NetAddress::ParseLiteral("::1");     // no resolver lookup
//   a->IsV6();                                                // true
//   a->ToString();                                            // "::1"
//   std::string error;
//   auto list = engine::net::NetAddress::Resolve("localhost", &error);  // literal or lookup
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace engine::net {

class NetAddress {
 public:
  NetAddress();

  // The address of an IPv4 or IPv6 literal (IPv6 without brackets); nothing for any other
  // text. Never asks the resolver.
  static std::optional<NetAddress> ParseLiteral(std::string_view text);
  // An address literal resolves to itself; any other text is looked up in the system
  // resolver (blocking). Addresses come in the resolver's order, duplicates removed. Empty
  // on failure, with the reason in error.
  static std::vector<NetAddress> Resolve(const std::string& host, std::string* error = nullptr);
  // How many lookups Resolve has asked the system resolver for, so tests can tell a literal
  // from a lookup.
  static int ResolverLookups();

  int family() const;  // AF_INET or AF_INET6
  bool IsV6() const { return family() == AF_INET6; }
  // Canonical text of the address without the port ("127.0.0.1", "::1").
  std::string ToString() const;

  std::uint16_t port() const;
  NetAddress WithPort(std::uint16_t port) const;

  const sockaddr* data() const { return reinterpret_cast<const sockaddr*>(&m_storage); }
  socklen_t length() const { return m_length; }
  // Takes a socket address of family AF_INET or AF_INET6; nothing for any other.
  static std::optional<NetAddress> FromSockaddr(const sockaddr* addr, socklen_t length);

  friend bool operator==(const NetAddress& a, const NetAddress& b);

 private:
  sockaddr_storage m_storage;
  socklen_t m_length = 0;
};

}  // namespace engine::net
