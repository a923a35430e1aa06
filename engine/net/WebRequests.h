// The stepper of every web request in flight: the frame loop calls Step once per frame,
// which moves the transfers on (libcurl's multi interface) and completes finished ones.
//
//   auto request = engine::net::WebRequest::Get(url)->SendWebRequest();
//   engine::net::WebRequests::Step();         // once per frame, on the main thread (the
//                                             // frame player does it through a hook)
//   request->isDone();                        // true in the frame its transfer ended
#pragma once

#include <chrono>

namespace engine::net {

class WebRequest;

class WebRequests {
 public:
  WebRequests() = delete;

  // Never blocks: performs what the sockets allow, then completes the requests that
  // ended (their completion callbacks and awaiting routines run from here).
  static void Step();
  // Requests in flight.
  static int ActiveCount();
  // Aborts every request in flight (at quit, and between tests).
  static void AbortAll();
  // Default certificate authority bundle for HTTPS requests that set none (empty: the
  // system's).
  static void SetDefaultCaFile(const char* path);
  // How long a request in flight may go without a byte sent or received before Step fails
  // it ("Request stalled ..."); kStallTimeout unless set (tests set it small).
  static void SetStallTimeout(std::chrono::milliseconds timeout);
  static std::chrono::milliseconds StallTimeout();

 private:
  friend class WebRequest;
  static void Add(WebRequest* request);
  static void Remove(WebRequest* request);
  static const char* DefaultCaFile();
};

}  // namespace engine::net
