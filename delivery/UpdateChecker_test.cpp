// The scripts' update check: each reply status, no reply, an unreadable reply, and a
// desktop platform that asks nothing.
#include "delivery/UpdateChecker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "delivery/PatchServerTesting.h"
#include "engine/core/Log.h"
#include "engine/lua/LuaTesting.h"
#include "services/GlobalData.h"

namespace {

// Runs the update check against a local patch server and looks at what its callback receives.
// Check starts the routine through the fixture's Run and collects the calls in a list, so
// comparing with a one-element list also proves that the callback ran exactly once.
class UpdateCheckerTest : public patch_testing::PatchTest {
 protected:
  std::vector<bool> Check() {
    std::vector<bool> results;
    Run(UpdateChecker::CheckAsync([&](bool has_update) { results.push_back(has_update); }));
    return results;
  }
};

TEST_F(UpdateCheckerTest, OnlyAListThatIsNotNewestReportsAnUpdate) {
  struct Case {
    int status;
    std::string body;
    bool has_update;
  };
  // "fail" counts as an update because everything but "newest" does. The second "upgrade" row
  // gives false since its package name makes the list unreadable, which is logged as a warning and
  // not reported to the caller.
  const std::vector<Case> cases = {
      {200, R"({"status":"newest"})", false},
      {200, R"({"status":"upgrade","url_list":[{"link":"http://h/p_3.7z","size":1,"md5":"m"}]})", true},
      {200, R"({"status":"fail"})", true},
      {200, R"({"status":"upgrade","url_list":[{"link":"http://h/p_x.7z","size":1,"md5":"m"}]})", false},
      {200, "not json", false},
      {200, "", false},
      {500, R"({"status":"upgrade"})", false},
  };
  engine::ScopedLogCapture log;
  for (const Case& c : cases) {
    m_server.SetReply("/list", c.status, c.body);
    EXPECT_EQ(Check(), std::vector<bool>{c.has_update}) << c.body;
  }
}

TEST_F(UpdateCheckerTest, ADesktopPlatformReportsFalseWithoutARequestAndScriptsAreCalled) {
  // A reply that would give true if it were asked for, so false on the desktop comes from the
  // platform check.
  m_server.SetReply("/list", 200, R"({"status":"fail"})");
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Check(), std::vector<bool>{false});
  EXPECT_TRUE(m_server.Requests().empty());

  engine::Application::set_platform(engine::RuntimePlatform::Android);
  engine::lua::State state;
  state.DoString("got = {} function cb(v) got[#got + 1] = v end");
  Run(UpdateChecker::CheckAsync(state.GetFunction("cb")));
  // Joins the first value received and the number of calls: "true1" is one call with true.
  EXPECT_EQ(engine::lua::testing::Eval<std::string>(state, "tostring(got[1]) .. #got"), "true1");
}

}  // namespace
