// Activity calls by name, each with its own way of reporting a failure.
#include "services/JavaInterface.h"

#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/device/PlatformActivity.h"

namespace {

using engine::PlatformActivity;
using engine::PlatformException;

// ---- Failure reporting ---------------------------------------------------------------------

// A failure as the platform words it: the message, then its frames when it has any.
std::string FullText(const PlatformException& e) {
  // Without frames the message is returned alone, so the log line does not end in a stray newline.
  if (e.stackTrace().empty()) return e.message();
  return e.message() + "\n" + e.stackTrace();
}

// Runs call; every failure ends here and is dropped.
template <class Call>
void Silently(Call&& call) {
  // The activity lookup sits inside the callable, so a throw from PlatformActivity::current() is
  // dropped just like one from the call itself. The catch-all also takes values that are no
  // exception type, such as a thrown int.
  try {
    call();
  } catch (...) {
  }
}

// Runs call; a failure becomes the four lines the analytics-log calls write.
template <class Call>
void WithFailureLines(Call&& call) {
  // The platform handler stands first because it alone can read a stack trace and a source; a
  // broader handler ahead of it could take the failure and lose both. The catch-all must come last
  // by the language's rules.
  try {
    call();
  } catch (const PlatformException& e) {
    // Each part is an Error call of its own, so a stack trace with several frames is still one
    // entry and the failure gives exactly four.
    engine::Log::Error("===================:");
    engine::Log::Error(e.message());
    engine::Log::Error(e.stackTrace());
    engine::Log::Error(e.source());
  } catch (const std::exception& e) {
    engine::Log::Error("===================:");
    engine::Log::Error(e.what());
    // Only a platform failure carries a trace and a source. The two empty entries hold their
    // places: a std::runtime_error("crash") logs the marker, "crash", "" and "".
    engine::Log::Error("");
    engine::Log::Error("");
  } catch (...) {
    engine::Log::Error("===================:");
    engine::Log::Error("unknown failure");
    engine::Log::Error("");
    engine::Log::Error("");
  }
}

}  // namespace

// ---- Activity methods ----------------------------------------------------------------------

void JavaInterface::JavaMethodCall(const std::string& name) {
  // Looking up the current activity is inside the try as well, so a failure there is logged and
  // does not reach the caller.
  try {
    PlatformActivity::current().Call(name);
  } catch (const PlatformException& e) {
    // With the message "no such method" and one frame "at x", the single entry reads
    // "JavaInterface call failed: no such method", a newline, then "at x".
    engine::Log::Error(kCallFailedPrefix + FullText(e));
  } catch (const std::exception& e) {
    // The prefix is a plain character pointer, and two of those cannot be joined with +, hence the
    // std::string around the text.
    engine::Log::Error(kCallFailedPrefix + std::string(e.what()));
  } catch (...) {
    engine::Log::Error(kCallFailedPrefix + std::string("unknown failure"));
  }
}

std::string JavaInterface::JavaMethodCallDevice(const std::string& name) {
  try {
    // The optional keeps "returned nothing" apart from a text only up to the next line. Callers
    // get "" for a missing value, an empty text and a failure alike, and cannot tell them apart.
    std::optional<std::string> value = PlatformActivity::current().CallGetter(name);
    return value ? std::move(*value) : std::string();
  } catch (...) {
    return {};
  }
}

void JavaInterface::JavaMethodCallSDKPay(const std::string& goodsId, const std::string& roleId,
                                         const std::string& orderInfo) {
  // The braced list is positional, so its order is the order in which the activity receives the
  // arguments. Capturing by reference is enough because Silently runs the callable before it
  // returns.
  Silently([&] { PlatformActivity::current().Call("RadazSDKPay", {goodsId, roleId, orderInfo}); });
}

void JavaInterface::JavaMethodCallFacebookPurchase(const std::string& goodsId,
                                                   const std::string& roleId, double price) {
  // The price goes out as a double beside two texts, not turned into text first; the tests compare
  // it as a number.
  Silently([&] { PlatformActivity::current().Call("facebookLogPurchase", {goodsId, roleId, price}); });
}

void JavaInterface::JavaMethodCallSetMoviePlayStatusTrue(float skipSec, float timeoutSec) {
  Silently([&] { PlatformActivity::current().Call("SetMoviePlayStatusTrue", {skipSec, timeoutSec}); });
}

void JavaInterface::JavaMethodCallSetMoviePlayStatusFalse() {
  Silently([] { PlatformActivity::current().Call("SetMoviePlayStatusFalse"); });
}

void JavaInterface::JavaMethodCallGoStore() {
  Silently([] { PlatformActivity::current().Call("goGoogleStore"); });
}

// ---- Analytics log -------------------------------------------------------------------------

void JavaInterface::RadazBdcMethodCallRoleCreate(const std::string& role_id,
                                                 const std::string& server_id,
                                                 const std::string& create_role_state,
                                                 const std::string& create_fail_reason) {
  // Unlike the role-login and user-info calls below, a failure here leaves no trace in the log.
  Silently([&] {
    PlatformActivity::current().Call(
        "radazBdcRoleCreate", {role_id, server_id, create_role_state, create_fail_reason});
  });
}

void JavaInterface::RadazBdcMethodCallRoleLogin(const std::string& role_id,
                                                const std::string& server_id,
                                                const std::string& role_login_state,
                                                const std::string& role_login_reason) {
  // Goes through WithFailureLines, so a failure adds four error entries and the caller still
  // carries on.
  WithFailureLines([&] {
    PlatformActivity::current().Call("radazBdcRoleLogin",
                                     {role_id, server_id, role_login_state, role_login_reason});
  });
}

void JavaInterface::RadazBdcMethodCallUserInfo(const std::string& role_name,
                                               const std::string& vip_level,
                                               const std::string& role_level,
                                               const std::string& phy_balance,
                                               const std::string& currency_info) {
  WithFailureLines([&] {
    PlatformActivity::current().Call(
        "radazBdcUserInfo", {role_name, vip_level, role_level, phy_balance, currency_info});
  });
}

void JavaInterface::RadazBdcMethodCall(const std::string& name) {
  // A static call takes the class name as well as the method name; the class is fixed, and only
  // the method varies.
  Silently([&] { PlatformActivity::current().CallStatic(kRadazBdcClass, name); });
}
