// The version-server requests against a loopback server: fail-over, the report forms, URL
// filling, version texts of links, archive completeness and the digest.
#include "delivery/PatchListClient.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "delivery/PatchServerTesting.h"
#include "engine/core/Log.h"
#include "services/Device.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"

namespace {

using engine::LogLevel;

TEST(PatchListClientTest, UrlsAreFilledWithTheAddressAsIsAndTheRestPercentEncoded) {
  EXPECT_EQ(PatchListClient::FillUrl("http://{0}/l?v={1}&p={2}&i={3}", "h:80/a b",
                                     {"12", "android", "35 6/7&x=\xE4\xB8\xAD~._-"}),
            "http://h:80/a b/l?v=12&p=android&i=35%206%2F7%26x%3D%E4%B8%AD~._-");
  EXPECT_EQ(PatchListClient::FillUrl("{{{0}}}{1}{1}", "a", {"b"}), "{a}bb");
  EXPECT_EQ(PatchListClient::FillUrl("", "a"), "");
  for (const std::string bad : {"{4}", "{", "}", "{x}", "{-1}", "{0:N}", "{}"})
    EXPECT_THROW(PatchListClient::FillUrl(bad, "a", {"1", "2", "3"}), std::invalid_argument) << bad;
  EXPECT_EQ(PatchListClient::GetPlatform(), "android");
}

TEST(PatchListClientTest, TheVersionTextLiesBetweenTheLastUnderscoreAndTheLastDot) {
  struct Case {
    std::string link;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {"http://cdn/a_b/patch_1045.7z", "1045"},
      {"http://cdn/p_v_12.tar.7z", std::nullopt},  // "12.tar" is no decimal
      {"http://cdn/p_0012.7z", "0012"},
      {"http://cdn/p_2147483647.7z", "2147483647"},
      {"http://cdn/p_2147483648.7z", std::nullopt},
      {"http://cdn/p_-1.7z", std::nullopt},
      {"http://cdn/p_.7z", std::nullopt},
      {"http://cdn/p12.7z", std::nullopt},
      {"http://cdn.x/p_12", std::nullopt},  // the last dot comes before the underscore
      {"http://cdn/p_1 2.7z", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatchListClient::PatchVersionText(c.link), c.text) << c.link;
  }
  EXPECT_EQ(PatchListClient::PatchVersionNumber("x_12.7z"), 12);

  std::string error;
  EXPECT_TRUE(PatchListClient::ReadPatchList(
      R"({"status":"upgrade","url_list":[{"link":"http://h/a_1.7z","size":1,"md5":"m"}]})", error));
  EXPECT_FALSE(PatchListClient::ReadPatchList(
      R"({"status":"upgrade","url_list":[{"link":"http://h/a_1.7z","size":1,"md5":"m"},{"link":"http://h/a_b.7z","size":1,"md5":"m"}]})",
      error));
  EXPECT_NE(error.find("a_b.7z"), std::string::npos);
  // A server's link is a web address; the install's own file: and jar: places are not its to name.
  EXPECT_FALSE(PatchListClient::ReadPatchList(
      R"({"status":"upgrade","url_list":[{"link":"file:///data/game_101.7z","size":1,"md5":"m"}]})", error));
  EXPECT_NE(error.find("http or https"), std::string::npos);
  EXPECT_FALSE(PatchListClient::ReadPatchList("{", error));
  EXPECT_FALSE(error.empty());
  // The status is read first: a list that "newest" or "fail" never uses is not checked.
  for (const char* status : {"newest", "fail"}) {
    const auto cfg = PatchListClient::ReadPatchList(
        std::string(R"({"status":")") + status +
            R"(","url_list":[{"link":"http://h/full.7z","size":10,"md5":"x"}]})",
        error);
    ASSERT_TRUE(cfg) << status << ": " << error;
    EXPECT_EQ(cfg->status, status);
  }
}

TEST(PatchListClientTest, TheDigestIsLowercaseHex) {
  EXPECT_EQ(PatchListClient::GetMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(PatchListClient::GetMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(PatchListClient::GetMd5("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
}

class PatchListRequestTest : public patch_testing::PatchTest {
 protected:
  // Addresses that are paths on the one loopback server.
  void UseServers(const std::vector<std::string>& names) {
    std::vector<std::string> addresses;
    for (const std::string& name : names)
      addresses.push_back(name == "dead" ? "127.0.0.1:1" : m_server.Address() + "/" + name);
    GlobalData::Instance().versionSvrAddrArray = addresses;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& request : m_server.Requests()) paths.push_back(request.method + " " + request.path);
    return paths;
  }
};

TEST_F(PatchListRequestTest, ArchivesAreCompleteAtTheirListedSize) {
  const SvrPatchUrl entry{"x_12.7z", 5, ""};
  std::string bytes = "stale";
  EXPECT_FALSE(PatchListClient::PatchIsDownloaded("12", entry, bytes));
  EXPECT_TRUE(bytes.empty());
  std::ofstream(PatchPath("12"), std::ios::binary) << "abc";
  EXPECT_FALSE(PatchListClient::PatchIsDownloaded("12", entry, bytes));
  EXPECT_EQ(bytes, "abc");
  std::ofstream(PatchPath("12"), std::ios::binary | std::ios::app) << "de";
  EXPECT_TRUE(PatchListClient::PatchIsDownloaded("12", entry, bytes));
  EXPECT_EQ(bytes, "abcde");
  std::ofstream(PatchPath("12"), std::ios::binary | std::ios::app) << "f";
  EXPECT_FALSE(PatchListClient::PatchIsDownloaded("12", entry, bytes));

  std::filesystem::create_directories(PatchPath("13"));
  engine::ScopedLogCapture log;
  EXPECT_FALSE(PatchListClient::PatchIsDownloaded("13", entry, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

TEST_F(PatchListRequestTest, ThePatchListComesFromTheFirstServerThatAnswersWithoutError) {
  m_server.SetReply("/s1/list", 500, "busy");
  m_server.SetReply("/s2/list", 200, "reply two");
  m_server.SetReply("/s3/list", 200, "reply three");
  m_server.SetReply("/e/list", 200, "");
  struct Case {
    std::vector<std::string> servers;
    std::string reply;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {{"dead", "s1", "s2", "s3"}, "reply two", {"GET /s1/list", "GET /s2/list"}},
      {{"e", "s2"}, "", {"GET /e/list"}},  // an empty body ends the fail-over
      {{"s1", "missing"}, "", {"GET /s1/list", "GET /missing/list"}},
      {{}, "", {}},
  };
  engine::ScopedLogCapture log;
  for (const Case& c : cases) {
    UseServers(c.servers);
    m_server.ClearRequests();
    std::string reply = "left over";
    Run(PatchListClient::GetPatchListTextAsync(reply));
    EXPECT_EQ(reply, c.reply) << c.servers.size();
    EXPECT_EQ(Paths(), c.asked);
  }

  GameVersion::SetInstalledPatchVersion(12);
  UseServers({"s2"});
  m_server.ClearRequests();
  std::string reply;
  Run(PatchListClient::GetPatchListTextAsync(reply));
  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto param = [&](const std::string& key) {
    const auto it = requests[0].params.find(key);
    return it == requests[0].params.end() ? std::string("<none>") : it->second;
  };
  EXPECT_EQ(param("version"), "12");
  EXPECT_EQ(param("platform"), "android");
  EXPECT_EQ(param("imei"), Device::GetImei());
}

TEST_F(PatchListRequestTest, TheInstallReportStopsAtTheFirstAnswerAndTheStateReportReachesAll) {
  m_server.SetReply("/s1/activate", 200, "");
  m_server.SetReply("/s2/activate", 200, "ok");
  m_server.SetReply("/s1/cstate", 500, "");
  m_server.SetReply("/s2/cstate", 200, "ok");
  UseServers({"s1", "s2", "s3"});
  Run(PatchListClient::PostActivationAsync());
  EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /s1/activate", "POST /s2/activate"}));
  const auto first = m_server.Requests()[0];
  std::vector<std::string> names;
  for (const auto& [name, value] : first.form) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"os", "equipId", "imei", "mac", "ip", "deviceType",
                                              "sysVersion", "fpi", "operator", "net", "brand",
                                              "serial", "packageName"}));
  EXPECT_EQ(first.form, PatchListClient::ActivationForm());

  m_server.ClearRequests();
  GameVersion::SetInstalledPatchVersion(12);
  Run(PatchListClient::PostGetPatchInfo("StartGetPatch", "v a&l"));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /s1/cstate", "POST /s2/cstate", "POST /s3/cstate"}));
  const PatchListClient::Fields expected = {
      {"equipId", Device::GetDeviceUniqueId()}, {"version", "12"}, {"key", "StartGetPatch"}, {"value", "v a&l"}};
  for (const auto& request : m_server.Requests()) EXPECT_EQ(request.form, expected);

  // A reply with a body ends the install report, whatever its status; no reply goes on.
  m_server.ClearRequests();
  m_server.SetReply("/s1/activate", 500, "busy");
  UseServers({"dead", "s1", "s2"});
  Run(PatchListClient::PostActivationAsync());
  EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /s1/activate"}));

  // Without servers nothing is sent.
  m_server.ClearRequests();
  UseServers({});
  Run(PatchListClient::PostGetPatchInfo("FinishGetPatch", ""));
  Run(PatchListClient::PostActivationAsync());
  EXPECT_TRUE(m_server.Requests().empty());
}

}  // namespace
