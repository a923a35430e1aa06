// Reading the patch-list reply: the members the client needs and every wrong shape.
#include "delivery/SvrPatchCfg.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(SvrPatchCfgTest, AReplyIsReadByMemberName) {
  const SvrPatchCfg cfg = SvrPatchCfg::Parse(R"({
      "status": "upgrade", "extra": 1,
      "url_list": [{"link": "http://h/p_12.7z", "size": 300, "md5": "ab", "x": null},
                   {"md5": "cd", "size": 2147483647, "link": "HTTPS://h/p_13.7z"}]})");
  EXPECT_EQ(cfg.status, SvrStatusType::upgrade);
  ASSERT_EQ(cfg.url_list.size(), 2u);
  EXPECT_EQ(cfg.url_list[0].link, "http://h/p_12.7z");
  EXPECT_EQ(cfg.url_list[0].size, 300);
  EXPECT_EQ(cfg.url_list[0].md5, "ab");
  EXPECT_EQ(cfg.url_list[1].size, 2147483647);
  EXPECT_TRUE(SvrPatchCfg::Parse(R"({"status":"newest"})").url_list.empty());
  // Servers send sizes as integral numbers or as decimal texts.
  for (const char* size : {"10", "10.0", "\"10\""})
    EXPECT_EQ(SvrPatchCfg::Parse(std::string(R"({"status":"upgrade","url_list":[{"link":"http://h/l_1.7z","md5":"m","size":)") +
                                 size + "}]}")
                  .url_list.at(0)
                  .size,
              10)
        << size;
}

// Reading either entry would throw: the first has a numeric md5 and a size of "x", the second is
// no object. An empty list without an exception therefore shows that from_json returns on the
// status before it looks up "url_list".
TEST(SvrPatchCfgTest, NewestAndFailNeverReadTheList) {
  for (const char* status : {"newest", "fail"}) {
    const std::string text = std::string(R"({"status":")") + status +
                             R"(","url_list":[{"link":"http://h/full.7z","size":"x","md5":1}, 7]})";
    const SvrPatchCfg cfg = SvrPatchCfg::Parse(text);
    EXPECT_EQ(cfg.status, status);
    EXPECT_TRUE(cfg.url_list.empty());
  }
  // These two types have no Parse of their own; get finds their from_json overloads by
  // argument-dependent lookup.
  EXPECT_EQ(nlohmann::json::parse(R"({"announcement":"a"})").get<SvrAnnounce>().announcement, "a");
  EXPECT_EQ(nlohmann::json::parse(R"({"maintain":"m"})").get<SvrMaintain>().maintain, "m");
}

TEST(SvrPatchCfgTest, AReplyOfTheWrongShapeIsAnError) {
  const std::vector<std::string> bad = {
      "", "not json", "[]", R"("newest")", R"({})", R"({"status":""})", R"({"status":3})",
      R"({"status":"upgrade","url_list":{}})",
      R"({"status":"upgrade","url_list":[1]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b"}]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b","size":"3.5"}]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b","size":"-3"}]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b","size":" 3"}]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b","size":"2147483648"}]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b","size":-1}]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b","size":2147483648}]})",
      R"({"status":"upgrade","url_list":[{"link":"a","md5":"b","size":1.5}]})",
      R"({"status":"upgrade","url_list":[{"link":1,"md5":"b","size":1}]})",
      R"({"status":"newest","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
      // Links name web downloads only.
      R"({"status":"upgrade","url_list":[{"link":"file:///tmp/p_101.7z","md5":"b","size":1}]})",
      R"({"status":"upgrade","url_list":[{"link":"jar:file:///x.apk!/p_101.7z","md5":"b","size":1}]})",
      R"({"status":"upgrade","url_list":[{"link":"ftp://h/p_101.7z","md5":"b","size":1}]})",
      R"({"status":"upgrade","url_list":[{"link":"http://","md5":"b","size":1}]})",
  };
  // A library exception escaping Parse would fail here too, since the type must be ParseError.
  for (const std::string& text : bad) EXPECT_THROW(SvrPatchCfg::Parse(text), SvrPatchCfg::ParseError) << text;
}

}  // namespace
