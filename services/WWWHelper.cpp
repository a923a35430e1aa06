// Text from the first mirror URL that answers, plain or gzip-compressed.
#include "services/WWWHelper.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/GzipDecoder.h"
#include "engine/net/WebRequest.h"

namespace {

bool Failed(const engine::net::WebRequest& request) {
  return request.isNetworkError() || request.isHttpError() || !request.error().empty();
}

// Calls the one-shot callback with text and lets it go.
void Deliver(engine::lua::FunctionRef& cbFunc, const std::string& text) {
  // The local takes over the reference, so it is dropped when this function ends, even if the call
  // throws.
  engine::lua::FunctionRef once = std::move(cbFunc);
  cbFunc.Release();
  once.Call(text);
}

// The body of the first mirror that answers without an error, or none.
engine::Routine FirstAnswer(const std::vector<std::string>& urls, std::string& url_out,
                            std::optional<std::string>& body) {
  // The references point into the calling routine's frame, which stays alive while it awaits this
  // one. With an empty list, or when all mirrors fail, body stays unset.
  for (const std::string& url : urls) {
    auto request = engine::net::WebRequest::Get(url)->SendWebRequest();
    co_await request;
    if (Failed(*request)) {
      request->Dispose();
      continue;
    }
    url_out = url;
    // The text is taken before Dispose. An empty answer still sets body, so it counts as an answer
    // and ends the search.
    body.emplace(request->text());
    request->Dispose();
    co_return;
  }
}

}  // namespace

// The arguments are taken by value because the routine outlives the call that made it.
engine::Routine WWWHelper::Request4Text(std::vector<std::string> urls, engine::lua::FunctionRef cbFunc) {
  std::string url;
  std::optional<std::string> body;
  co_await FirstAnswer(urls, url, body);
  if (body) Deliver(cbFunc, *body);
}

engine::Routine WWWHelper::Request4CompressedText(std::vector<std::string> urls,
                                                  engine::lua::FunctionRef cbFunc) {
  std::string url;
  std::optional<std::string> body;
  co_await FirstAnswer(urls, url, body);
  if (!body) co_return;
  // Covers inflating and the callback, so an error from either is logged here. In Request4Text a
  // callback's error leaves the routine instead.
  try {
    std::string text, error;
    if (!engine::net::GzipDecoder::Decompress(std::string_view(*body), &text, &error))
      throw std::runtime_error("cannot inflate the answer of " + url + ": " + error);
    Deliver(cbFunc, text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kExceptionPrefix) + e.what());
  }
}
