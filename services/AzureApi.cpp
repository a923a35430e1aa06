// Translation of one text by a cloud text-translation service.
#include "services/AzureApi.h"

#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "scripting/AsyncLoader.h"
#include "scripting/LuaStateMgr.h"
#include "scripting/ExceptionPrefix.h"
#include "services/WWWHelper.h"

namespace {

AzureApi::Settings& Current() {
  static AzureApi::Settings settings;
  return settings;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Calls back once with the result, then lets the callback go; a failing callback is logged.
// A function given by the scripts whose state a later boot disposed gets nothing: the result
// is dropped with one line, never handed to the new state's "BizChat.TranslateText".
void Report(engine::lua::FunctionRef& func, const std::string& result, const std::string& toLang) {
  engine::lua::FunctionRef once = std::move(func);
  try {
    if (once.alive()) {
      once.Call(result, toLang);
    } else if (once.anchor() != nullptr) {
      engine::Log::Warning("AzureApi: the callback's script state is gone; translation dropped");
    } else {
      LuaStateMgr::Instance().CallFunction("BizChat.TranslateText", result, toLang);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kExceptionPrefix) + e.what());
  }
}

// A refusal is reported from the next frame too, as every other outcome: never inside the
// script's own call.
engine::Routine ReportNextFrame(engine::lua::FunctionRef func, std::string toLang) {
  co_await engine::NextFrame{};
  Report(func, "", toLang);
}

}  // namespace

void AzureApi::Configure(Settings settings) { Current() = std::move(settings); }

const AzureApi::Settings& AzureApi::settings() { return Current(); }

bool AzureApi::IsAcceptedEndpoint(std::string_view endpoint) {
  if (StartsWith(endpoint, "https://")) return endpoint.size() > 8;
  // "http://127.0.0.1:80@elsewhere/" goes to elsewhere: no user part before a loopback host.
  const std::string_view authority = endpoint.substr(0, endpoint.find_first_of("/?#", 7));
  if (authority.find('@') != std::string_view::npos) return false;
  for (std::string_view loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://[::1]:", "http://[::1]/",
                                    "http://localhost:", "http://localhost/"})
    if (StartsWith(endpoint, loopback)) return true;
  return endpoint == "http://127.0.0.1" || endpoint == "http://[::1]" || endpoint == "http://localhost";
}

std::string AzureApi::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string AzureApi::MakeBody(const std::string& text) {
  nlohmann::json body = nlohmann::json::array();
  body.push_back({{"Text", text}});
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string AzureApi::ReadReply(std::string_view body) {
  const nlohmann::json reply = engine::ParseJsonOrDiscard(body);
  if (reply.is_array() && !reply.empty() && reply[0].is_object()) {
    const auto translations = reply[0].find("translations");
    if (translations != reply[0].end() && translations->is_array() && !translations->empty() &&
        (*translations)[0].is_object()) {
      const auto text = (*translations)[0].find("text");
      if (text != (*translations)[0].end() && text->is_string()) return text->get<std::string>();
    }
  }
  throw std::runtime_error("translation reply of an unexpected shape");
}

void AzureApi::TranslateText(const std::string& src, const std::string& toLang, engine::lua::FunctionRef func) {
  auto* host = AsyncLoader::Instance();
  if (host == nullptr) {
    engine::Log::Error(std::string(kExceptionPrefix) +
                       "AzureApi: no persistent root object to run on; translation dropped");
    return;
  }
  const Settings& s = Current();
  std::string problem;
  if (s.endpoint.empty() || s.subscriptionKey.empty()) problem = "AzureApi: no translation endpoint or key set";
  else if (!IsAcceptedEndpoint(s.endpoint)) problem = "AzureApi: the translation endpoint must be https";
  if (!problem.empty()) {
    engine::Log::Error(problem);
    host->StartCoroutine(ReportNextFrame(std::move(func), toLang));
    return;
  }
  std::string_view base = s.endpoint;
  if (base.back() == '/') base.remove_suffix(1);  // "https://host/" names the same service
  std::string url = std::string(base) + std::string(kPath) + "?api-version=3.0&to=" + PercentEncode(toLang);
  engine::lua::FunctionRef keep = func;  // for the report when the start is refused
  if (!host->StartCoroutine(TranslateReq(std::move(url), toLang, src, std::move(func))))
    Report(keep, "", toLang);
}

namespace {

// A reply is logged by its start only: a service (or an attacker in its place) could send
// megabytes, and each would be written to the log files twice.
constexpr size_t kLoggedReplyBytes = 512;

std::string LoggedPrefix(std::string_view text) {
  if (text.size() <= kLoggedReplyBytes) return std::string(text);
  return std::string(text.substr(0, kLoggedReplyBytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

engine::Routine AzureApi::TranslateReq(std::string url, std::string toLang, std::string text,
                                       engine::lua::FunctionRef func) {
  auto request = engine::net::WebRequest::PostRaw(url, MakeBody(text), "application/json");
  request->SetRequestHeader("Ocp-Apim-Subscription-Key", Current().subscriptionKey);
  request->SendWebRequest();
  co_await request;
  std::string result;
  if (request->isNetworkError()) {
    engine::Log::Error("AzureApi: " + request->error());
  } else if (request->responseCode() == 200) {
    const std::string body(request->text());
    engine::Log::Info("AzureApi reply: " + LoggedPrefix(body));
    try {
      result = ReadReply(body);
      engine::Log::Info("AzureApi result: " + LoggedPrefix(result));
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(kExceptionPrefix) + e.what());
    }
  }
  request->Dispose();
  Report(func, result, toLang);
}
