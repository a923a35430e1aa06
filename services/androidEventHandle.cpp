// Login and payment results into GlobalData and the scripts; the login-funnel reports.
#include "services/androidEventHandle.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/device/NativeMessageReceivers.h"
#include "engine/net/WebRequest.h"
#include "scripting/LuaStateMgr.h"
#include "services/Device.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"
#include "services/SdkHelper.h"

namespace {

// ---- Payload reading -----------------------------------------------------------------------

using Json = nlohmann::json;

// Builds the document as the library's own parser does, except that a number which is not
// a 64-bit integer keeps its source text: an id never goes through a double.
class ExactNumbers : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;
  bool number_float(Json::number_float_t, const std::string& text) {
    std::string copy = text;
    return json_sax_dom_parser::string(copy);
  }
};

// The named members of the payload's "data", each as text. Errors name the member or the
// parse position only, never the payload's content.
std::vector<std::string> ReadPayload(const char* what, const std::string& text,
                                     std::initializer_list<const char*> members) {
  if (engine::JsonTooDeep(text))
    throw std::runtime_error(std::string(what) + " payload is not JSON (" + engine::JsonDepthText() + ")");
  Json doc;
  try {
    ExactNumbers sax(doc);
    Json::sax_parse(text, &sax);
  } catch (const Json::parse_error& e) {
    throw std::runtime_error(std::string(what) + " payload is not JSON (parse error " +
                             std::to_string(e.id) + " at byte " + std::to_string(e.byte) + ")");
  } catch (const Json::exception& e) {
    // A number out of a double's range: the library's text would quote the payload.
    throw std::runtime_error(std::string(what) + " payload cannot be read (error " +
                             std::to_string(e.id) + ")");
  }
  const auto data = doc.is_object() ? doc.find("data") : doc.end();
  if (data == doc.end() || !data->is_object())
    throw std::runtime_error(std::string(what) + " payload has no object \"data\"");
  std::vector<std::string> values;
  for (const char* member : members) {
    const auto it = data->find(member);
    if (it == data->end()) {
      throw std::runtime_error(std::string(what) + " payload lacks \"data\".\"" + member + "\"");
    } else if (it->is_string()) {
      values.push_back(it->get<std::string>());
    } else if (it->is_number_integer()) {
      values.push_back(it->dump());  // exact for 64-bit integers, signed or not
    } else {
      throw std::runtime_error(std::string(what) + " payload's \"data\".\"" + member +
                               "\" is neither a text nor a number");
    }
  }
  return values;
}

// The format with every "{0}" replaced by the address; other braces stay as they are.
std::string FormatUrl(const std::string& format, const std::string& address) {
  std::string url;
  size_t from = 0;
  for (size_t at; (at = format.find("{0}", from)) != std::string::npos; from = at + 3)
    url.append(format, from, at - from).append(address);
  return url.append(format, from);
}

}  // namespace

// ---- Login and payment ---------------------------------------------------------------------

void androidEventHandle::onLoginSuccess(const std::string& data) {
  std::vector<std::string> values = ReadPayload("login", data, {"uid", "token"});
  GlobalData& global = GlobalData::Instance();
  global.uid = std::move(values[0]);
  global.AccessToken = std::move(values[1]);
  LuaStateMgr::Instance().CallFunction("LoginPanel.OnSdkLoginSuccess");
  if (!hasPostLogin) {
    hasPostLogin = true;
    PostReport("sdkLoginSuccess", "");
  }
}

void androidEventHandle::onLoginFail(const std::string& msg) {
  if (!hasPostLogin) {
    hasPostLogin = true;
    PostReport("sdkLoginFail", msg);
  }
  SdkHelper::sdkLogin();
}

void androidEventHandle::onLoginCancel() { PostReport("sdkLoginCancel", ""); }

void androidEventHandle::onPaySuccess(const std::string& data) {
  engine::Log::Error("onPaySuccess", this);
  const std::vector<std::string> values = ReadPayload("payment", data, {"order_id"});
  LuaStateMgr::Instance().CallFunction("SdkWarp.OnSdkPaySuccess", values[0]);
}

void androidEventHandle::onPayFailed(const std::string&) {
  engine::Log::Error("onPayFailed", this);
  LuaStateMgr::Instance().CallFunction("SdkWarp.OnSdkPayFailed");
}

// ---- Login-funnel reports ------------------------------------------------------------------

void androidEventHandle::Start() {
  hasPostLogin = false;
  PostReport("EnterLogin", "");
}

void androidEventHandle::PostReport(std::string key, std::string value) {
  StartCoroutine(PostReportRoutine(std::move(key), std::move(value)));
}

engine::Routine androidEventHandle::PostReportRoutine(std::string key, std::string value) {
  GlobalData& global = GlobalData::Instance();
  const engine::net::WebRequest::Fields form = {
      {"equipId", Device::GetDeviceUniqueId()},
      {"version", std::to_string(GameVersion::GetInstalledPatchVersion())},
      {"key", key},
      {"value", value},
  };
  const std::vector<std::string> addresses = global.GetVersionSvrAddrArray();
  const std::string format = global.GetCStateUrlFmt();
  for (const std::string& address : addresses) {
    auto request = engine::net::WebRequest::PostForm(FormatUrl(format, address), form);
    request->SendWebRequest();
    co_await request;
    if (request->isNetworkError() || request->isHttpError()) {
      engine::Log::Warning("report " + key + " stopped at " + request->url() + ": " +
                               (request->isNetworkError() ? request->error()
                                                          : "status " + std::to_string(request->responseCode())),
                           this);
      co_return;
    }
  }
}

void androidEventHandle::RegisterComponentType() {
  using engine::NativeMessageReceivers;
  engine::ComponentType::Register<androidEventHandle>("androidEventHandle");
  NativeMessageReceivers::Register<androidEventHandle>("onLoginSuccess", &androidEventHandle::onLoginSuccess);
  NativeMessageReceivers::Register<androidEventHandle>("onLoginFail", &androidEventHandle::onLoginFail);
  NativeMessageReceivers::Register<androidEventHandle>("onLoginCancel", &androidEventHandle::onLoginCancel);
  NativeMessageReceivers::Register<androidEventHandle>("onPaySuccess", &androidEventHandle::onPaySuccess);
  NativeMessageReceivers::Register<androidEventHandle>("onPayFailed", &androidEventHandle::onPayFailed);
}
