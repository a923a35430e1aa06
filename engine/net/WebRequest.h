// One HTTP(S) or file:// request over libcurl, an AsyncOperation completed by
// WebRequests::Step on the main thread, so routines can await it.
//
//   auto request = engine::net::WebRequest::Get("http://127.0.0.1:8080/version");
//   request->SetRequestHeader("Accept", "text/plain");
//   request->SendWebRequest();
//   co_await request;                                 // in a routine; Step runs each frame
//   if (!request->isNetworkError() && !request->isHttpError()) use(request->text());
//   request->Dispose();                               // frees the body early
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/net/DownloadHandler.h"

namespace engine::net {

class WebRequests;

class WebRequest : public AsyncOperation {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  // A GET of the whole body.
  static std::shared_ptr<WebRequest> Get(std::string url);
  // A POST of form fields, sent as application/x-www-form-urlencoded.
  static std::shared_ptr<WebRequest> PostForm(std::string url, const Fields& fields);
  // A POST of a raw body; content_type goes in the Content-Type header.
  static std::shared_ptr<WebRequest> PostRaw(std::string url, std::string body,
                                             std::string content_type);

  ~WebRequest() override;

  // Where a location is read from (SendWebRequest maps it; a location it cannot map fails
  // at once with the error). There is no application package here: the assets an
  // Android build packs into its APK ("jar:file://<apk>!/assets/<path>") are the packaged
  // streaming-assets folder, so such a location maps to
  // "file://" + Application::streamingAssetsPath() + "/" + <path>. Other locations come back
  // unchanged. Sets error (and returns empty) for a "jar:" location without "!/assets/", an
  // unsafe path (empty, rooted, a ".." segment, a backslash or a NUL) or an empty
  // streaming-assets folder.
  static std::string MapLocation(const std::string& url, std::string& error);

  // -- Before SendWebRequest ------------------------------------------------------------

  // Adds a request header. Throws std::invalid_argument for a name that is empty or holds a
  // colon, space or line break, or a value with a line break; std::logic_error once sent.
  void SetRequestHeader(const std::string& name, const std::string& value);
  // Replaces the default in-memory buffer with a streaming handler.
  void SetDownloadHandler(std::unique_ptr<DownloadHandler> handler);
  // A certificate authority bundle for HTTPS peers (a test CA); the system's otherwise. The
  // peer and its host name are always verified.
  void SetCaFile(std::string path) { m_ca_file = std::move(path); }
  // How many bytes a streaming handler is handed at most per call (libcurl's receive
  // buffer, up to 10 MiB); libcurl's 16 KiB unless set. Larger pieces mean fewer calls.
  void SetReceiveBufferSize(std::size_t bytes) { m_receive_buffer = bytes; }
  // Whole-request time-out; 0 (the default) sets none. A request also fails when nothing
  // moves for WebRequests::StallTimeout().
  void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

  // Starts the transfer; it moves on in WebRequests::Step. A second call does nothing.
  // Returns this request, for chaining.
  std::shared_ptr<WebRequest> SendWebRequest();

  // -- Any time -------------------------------------------------------------------------

  // Stops a request in flight; it completes at once with the error "Request aborted".
  void Abort();
  // Aborts when in flight (completing with "Request disposed") and frees the handler and
  // the body.
  void Dispose();

  const std::string& url() const { return m_url; }
  const std::string& method() const { return m_method; }
  // True when the request could not complete: no connection, a read error, a bad URL, a
  // missing file, an abort.
  bool isNetworkError() const { return m_network_error; }
  // True when the server answered with a status of 400 or more.
  bool isHttpError() const { return m_response_code >= 400; }
  // The HTTP status, known once the status line arrives (the final one after redirects); 0
  // before an answer and for file:// URLs.
  long responseCode() const { return m_response_code; }
  std::uint64_t downloadedBytes() const { return m_downloaded; }
  // A response header by name, ignoring case; empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  DownloadHandler* downloadHandler() const { return m_handler.get(); }
  // The body kept by the default buffer handler; empty with a streaming handler.
  std::string_view text() const;

 private:
  friend class WebRequests;
  WebRequest(std::string url, std::string method);

  // libcurl's write and header callbacks; user is the request.
  static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* user);
  static int ProgressCallback(void* user, long long dltotal, long long dlnow, long long ultotal,
                              long long ulnow);
  bool OnData(const char* data, std::size_t length);
  void OnHeaderLine(std::string_view line);
  // Called by WebRequests::Step when the transfer ended with curl_code.
  void OnDone(int curl_code);
  // Stops in flight (the stepper calls it after a transfer, for an abort asked for inside a
  // callback) and completes as a network error.
  void Fail(std::string error);
  void Detach();  // leaves the stepper and frees the easy handle

  std::string m_url;
  std::string m_method;
  std::string m_body;  // a POST's bytes, alive while curl sends them
  std::vector<std::string> m_headers;
  std::unique_ptr<DownloadHandler> m_handler;
  std::string m_ca_file;
  std::chrono::milliseconds m_timeout{0};
  std::size_t m_receive_buffer = 0;
  // The last time a byte moved (or the send); read by WebRequests::Step for stalls.
  std::chrono::steady_clock::time_point m_last_activity;
  long long m_uploaded = 0;

  void* m_easy = nullptr;          // CURL*, while in flight
  void* m_header_list = nullptr;   // curl_slist*
  char m_error_buffer[256] = {};   // CURL_ERROR_SIZE
  bool m_sent = false;
  bool m_length_told = false;
  bool m_handler_refused = false;
  bool m_abort_pending = false;  // Abort came from inside a libcurl callback
  std::string m_abort_error;
  std::string m_status_line;
  bool m_network_error = false;
  long m_response_code = 0;
  std::uint64_t m_downloaded = 0;
  std::int64_t m_content_length = -1;
  std::map<std::string, std::string> m_response_headers;  // lower-case names
};

}  // namespace engine::net
