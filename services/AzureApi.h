// Translation of one text by a cloud text-translation service, handed to a script function
// or, when none is given, to the script function "BizChat.TranslateText".
//
//   AzureApi::Configure({"https://translator.example", key_from_settings});
//   AzureApi::TranslateText("bonjour", "en", on_text);   // on_text("hello", "en") later
//   AzureApi::TranslateText("bonjour", "zh-Hans", {});   // BizChat.TranslateText(text, lang)
//
// Every failure (no settings, a network error, a status other than 200, a reply of another
// shape) reports "" with the language code.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/lua/Lua.h"

class AzureApi {
 public:
  // Installation settings; nothing is built in. The key is sent in the header
  // "Ocp-Apim-Subscription-Key" and never logged, nor is any request header.
  struct Settings {
    std::string endpoint;  // an https base address (plain http only to loopback, for tests)
    std::string subscriptionKey;
  };
  static constexpr std::string_view kPath = "/translate";

  // A script object with nothing of its own: the scripts know the class by its static function.
  AzureApi() = default;

  static void Configure(Settings settings);
  static const Settings& settings();

  // Starts TranslateReq on the persistent root object. toLang is percent-encoded into the
  // query; func may be empty.
  static void TranslateText(const std::string& src, const std::string& toLang, engine::lua::FunctionRef func);
  // One request: POSTs the body, reads the reply and calls back (func is released then, or
  // when the routine ends).
  static engine::Routine TranslateReq(std::string url, std::string toLang, std::string text,
                                      engine::lua::FunctionRef func);

  // -- The building blocks, for the routine and its tests ---------------------------------

  // [{"Text": text}] as UTF-8 JSON (invalid UTF-8 bytes become U+FFFD).
  static std::string MakeBody(const std::string& text);
  // The first element's "translations"[0]["text"]; throws std::runtime_error otherwise.
  static std::string ReadReply(std::string_view body);
  // Every byte outside the URL's unreserved set as %XX.
  static std::string PercentEncode(std::string_view text);
  // False for an endpoint that would send the key in the clear to another machine.
  static bool IsAcceptedEndpoint(std::string_view endpoint);
};
