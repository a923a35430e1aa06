// The makers' analytics-log events, sent through the activity.
//
//   RadazBdcLog::LogRoleCreate("r-1", "s-2", "1", "");        // "radazBdcRoleCreate"
//   RadazBdcLog::LogUserInfo("Ann", "3", "40", "120", "{}");  // "radazBdcUserInfo"
//
// Arguments go on in the same order. Failures are JavaInterface's to report. Main thread only.
#pragma once

#include <string>

class RadazBdcLog {
 public:
  RadazBdcLog() = delete;

  static void LogRoleCreate(const std::string& role_id, const std::string& server_id,
                            const std::string& create_role_state, const std::string& create_fail_reason);
  static void LogRoleLogin(const std::string& role_id, const std::string& server_id,
                           const std::string& login_role_state, const std::string& login_fail_reason);
  static void LogUserInfo(const std::string& role_name, const std::string& vip_level,
                          const std::string& role_level, const std::string& phy_balance,
                          const std::string& currency_info);
};
