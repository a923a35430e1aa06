// Address literals, canonical text and host-name lookup.
#include "engine/net/NetAddress.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

// Besides parsing, this checks that Resolve hands back the same address for a literal and that the
// lookup counter has not moved by the end of the loop.
TEST(NetAddressTest, LiteralsParseWithoutLookupAndPrintCanonically) {
  struct Case {
    const char* text;
    int family;
    const char* canonical;
  };
  const Case cases[] = {
      {"127.0.0.1", AF_INET, "127.0.0.1"},
      {"::1", AF_INET6, "::1"},
      {"0:0:0:0:0:0:0:1", AF_INET6, "::1"},
      {"::ffff:127.0.0.1", AF_INET6, "::ffff:127.0.0.1"},
      {"2001:DB8::0:1", AF_INET6, "2001:db8::1"},
  };
  const int lookups = NetAddress::ResolverLookups();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto a = NetAddress::ParseLiteral(c.text);
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->family(), c.family);
    EXPECT_EQ(a->ToString(), c.canonical);
    auto resolved = NetAddress::Resolve(c.text);
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0], *a);
  }
  EXPECT_EQ(NetAddress::ResolverLookups(), lookups);
}

TEST(NetAddressTest, NonLiteralsAreNotAddresses) {
  // These fail for different reasons: no text, a name, three parts only, brackets, a trailing
  // space, and two "::" runs.
  for (const char* text : {"", "localhost", "127.0.0", "[::1]", "1.2.3.4 ", "::1::2"}) {
    EXPECT_FALSE(NetAddress::ParseLiteral(text).has_value()) << text;
  }
}

TEST(NetAddressTest, NamesGoToTheResolver) {
  const int lookups = NetAddress::ResolverLookups();
  std::string error;
  auto list = NetAddress::Resolve("localhost", &error);
  ASSERT_FALSE(list.empty()) << error;
  // The counter is shared by the whole process, so only the difference from the earlier reading
  // means anything.
  EXPECT_EQ(NetAddress::ResolverLookups(), lookups + 1);
  for (const NetAddress& a : list) EXPECT_TRUE(a.family() == AF_INET || a.family() == AF_INET6);
}

// The hosts with a NUL byte are built with an explicit length, 9 + 1 + 5 = 15, because a plain C
// string would end at the NUL.
TEST(NetAddressTest, EmptyHostFailsWithAReason) {
  std::string error;
  EXPECT_TRUE(NetAddress::Resolve("", &error).empty());
  EXPECT_FALSE(error.empty());
  // A NUL byte would cut the name short: "127.0.0.1" or "localhost" instead of what was given.
  for (const std::string host : {std::string("127.0.0.1\0.evil", 15), std::string("localhost\0.evil", 15)}) {
    error.clear();
    EXPECT_FALSE(NetAddress::ParseLiteral(host).has_value());
    EXPECT_TRUE(NetAddress::Resolve(host, &error).empty());
    // The exact text shows that the NUL check refused the host, not a failed lookup.
    EXPECT_EQ(error, "host name holds a NUL byte");
  }
}

TEST(NetAddressTest, PortTravelsWithTheAddress) {
  auto a = NetAddress::ParseLiteral("::1")->WithPort(40000);
  // 40000 is 0x9C40; with its bytes left swapped it would read as 0x409C, which is 16540.
  EXPECT_EQ(a.port(), 40000);
  EXPECT_EQ(a.ToString(), "::1");
  EXPECT_NE(a, *NetAddress::ParseLiteral("::1"));
}

}  // namespace
}  // namespace engine::net
