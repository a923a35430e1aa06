// The analytics-log events as activity calls.
#include "services/RadazBdcLog.h"

#include "services/JavaInterface.h"

void RadazBdcLog::LogRoleCreate(const std::string& role_id, const std::string& server_id,
                                const std::string& create_role_state,
                                const std::string& create_fail_reason) {
  JavaInterface::RadazBdcMethodCallRoleCreate(role_id, server_id, create_role_state, create_fail_reason);
}

void RadazBdcLog::LogRoleLogin(const std::string& role_id, const std::string& server_id,
                               const std::string& login_role_state,
                               const std::string& login_fail_reason) {
  JavaInterface::RadazBdcMethodCallRoleLogin(role_id, server_id, login_role_state, login_fail_reason);
}

void RadazBdcLog::LogUserInfo(const std::string& role_name, const std::string& vip_level,
                              const std::string& role_level, const std::string& phy_balance,
                              const std::string& currency_info) {
  JavaInterface::RadazBdcMethodCallUserInfo(role_name, vip_level, role_level, phy_balance,
                                            currency_info);
}
