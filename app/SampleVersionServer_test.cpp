// The sample version server: patch list by installed version, ranges, reports.
#include "app/SampleVersionServer.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace ferrule {
namespace {

// Sends real HTTP requests to a server holding one ten-byte archive and checks the replies, then
// the record they left. The order of requests matters, because the totals at the end add up
// everything sent before.
TEST(SampleVersionServerTest, ListsNewerPatchesServesRangesAndRecordsReports) {
  // The digest is a plain marker: the server passes it on without checking it against the bytes.
  SampleVersionServer server({{"sample_101.7z", 101, "0123456789", "md5-of-it"}});
  httplib::Client client("127.0.0.1", server.port());

  auto older = client.Get("/patchlist?version=100&platform=android&imei=");
  ASSERT_TRUE(older);
  const auto list = nlohmann::json::parse(older->body);
  EXPECT_EQ(list["status"], "upgrade");
  ASSERT_EQ(list["url_list"].size(), 1u);
  EXPECT_EQ(list["url_list"][0]["link"], "http://" + server.address() + "/patches/sample_101.7z");
  EXPECT_EQ(list["url_list"][0]["size"], 10);
  EXPECT_EQ(list["url_list"][0]["md5"], "md5-of-it");
  auto current = client.Get("/patchlist?version=101&platform=android&imei=");
  ASSERT_TRUE(current);
  EXPECT_EQ(nlohmann::json::parse(current->body)["status"], "newest");
  // A version that is not a number is refused, not treated as 0.
  auto bad = client.Get("/patchlist?version=x");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);

  // An open-ended range from offset 6 leaves bytes 6 to 9.
  auto tail = client.Get("/patches/sample_101.7z", {{"Range", "bytes=6-"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  EXPECT_EQ(tail->body, "6789");
  auto whole = client.Get("/patches/sample_101.7z");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, "0123456789");
  auto missing = client.Get("/patches/other.7z");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);

  ASSERT_TRUE(client.Post("/activation", httplib::Params{{"os", "android"}}));
  ASSERT_TRUE(client.Post("/cstate", httplib::Params{{"key", "StartGetPatch"}, {"value", ""}}));

  const SampleVersionServer::Record record = server.record();
  // Versions 100, 101 and the refused "x" all count.
  EXPECT_EQ(record.patchListRequests, 3);
  EXPECT_EQ(record.activations, 1);
  EXPECT_EQ(record.clientStateKeys, std::vector<std::string>{"StartGetPatch"});
  // The two empty entries are the whole download and the archive that was not found.
  EXPECT_EQ(record.ranges, (std::vector<std::string>{"bytes=6-", "", ""}));
  // 4 bytes for the range and 10 for the whole archive; the 404 adds none.
  EXPECT_EQ(record.archiveBytesSent, 14);
}

}  // namespace
}  // namespace ferrule
