/*
 * Turns a request into a libcurl easy handle, hands it to WebRequests to be driven, and turns the
 * callbacks into progress, response headers and a completion. SendWebRequest maps the location,
 * sets the options and calls WebRequests::Add; body bytes then reach the download handler through
 * OnData, and header lines go to OnHeaderLine. OnDone or Fail ends the transfer, and both detach
 * the handle before calling Complete. Libcurl keeps raw pointers to the request and its header
 * list, so both must outlive the handle. An Abort made from inside the body callback is recorded
 * and carried out by OnDone.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include <curl/curl.h>

#include "engine/core/Application.h"
#include "engine/core/SafePath.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/NetConfig.h"
#include "engine/net/WebRequests.h"

namespace engine::net {

namespace {

constexpr std::string_view kJarPrefix = "jar:";
constexpr std::string_view kAssetsMark = "!/assets/";

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // from 0x80 up become where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns a view into the caller's characters, so the result lives no longer than they do. Line
// breaks are stripped at the back, where libcurl leaves the CR LF of a header line.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                        s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Encodes for a form body, where a space becomes '+': "a b&c" gives "a+b%26c". A literal '+'
// becomes "%2B", so the two stay distinct.
std::string UrlEncode(const std::string& text) {
  std::string out;
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Set while curl_multi_perform runs: libcurl forbids removing a handle from inside it.
bool g_in_callback = false;


// A "file://" URL names a path as it is on disk; libcurl wants a URL, so spaces and other
// bytes outside a URL path are percent-encoded (a literal '%' included: these paths are
// never pre-encoded). Other URLs pass unchanged.
std::string CurlUrl(const std::string& url) {
  constexpr std::string_view kFile = "file://";
  if (url.size() < kFile.size() || !std::equal(kFile.begin(), kFile.end(), url.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
      }))
    return url;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(url, 0, kFile.size());
  for (size_t i = kFile.size(); i < url.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    const bool keep = std::isalnum(c) || std::string_view("-._~/:!$&'()*+,;=@").find(static_cast<char>(c)) != std::string_view::npos;
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

// -- Making a request -----------------------------------------------------------------

WebRequest::WebRequest(std::string url, std::string method)
    : m_url(std::move(url)),
      m_method(std::move(method)),
      m_handler(std::make_unique<DownloadHandlerBuffer>()) {}

WebRequest::~WebRequest() {
  // The easy handle goes before the header list, because libcurl does not copy the list and may
  // use it as long as the handle exists.
  Detach();
  if (m_header_list) curl_slist_free_all(static_cast<curl_slist*>(m_header_list));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Fields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Each field adds at least "=", so an empty body means this is the first one. The fields {a,
    // 1} and {b, "x y"} give "a=1&b=x+y".
    if (!body.empty()) body += '&';
    body += UrlEncode(name) + '=' + UrlEncode(value);
  }
  return PostRaw(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::PostRaw(std::string url, std::string body,
                                                std::string content_type) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "POST"));
  request->m_body = std::move(body);
  if (!content_type.empty()) request->SetRequestHeader("Content-Type", content_type);
  return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (m_sent) throw std::logic_error("SetRequestHeader: the request was already sent");
  const bool bad_name = name.empty() || name.find_first_of(": \t\r\n") != std::string::npos;
  if (bad_name) throw std::invalid_argument("SetRequestHeader: bad header name");
  // A line break would end this header early and turn the rest of the value into further header
  // lines.
  if (value.find_first_of("\r\n") != std::string::npos)
    throw std::invalid_argument("SetRequestHeader: line break in the value of " + name);
  // "Name;" is curl's way of sending a header with an empty value.
  m_headers.push_back(value.empty() ? name + ";" : name + ": " + value);
}

// The previous handler is destroyed here. With a null handler OnData refuses the first body bytes,
// so a response with a body ends as a network error.
void WebRequest::SetDownloadHandler(std::unique_ptr<DownloadHandler> handler) {
  if (m_sent) throw std::logic_error("SetDownloadHandler: the request was already sent");
  m_handler = std::move(handler);
}

std::string WebRequest::MapLocation(const std::string& url, std::string& error) {
  error.clear();
  if (url.compare(0, kJarPrefix.size(), kJarPrefix) != 0) return url;
  const std::size_t mark = url.find(kAssetsMark);
  if (mark == std::string::npos) {
    error = "unsupported jar location " + url + " (expected jar:file://<apk>!/assets/<path>)";
    return {};
  }
  const std::string path = url.substr(mark + kAssetsMark.size());
  if (!IsSafeRelativePath(path)) {
    error = "refused jar location " + url + ": the asset path must stay inside the assets";
    return {};
  }
  const std::string& root = Application::streamingAssetsPath();
  if (root.empty()) {
    error = "cannot read " + url + ": the streaming assets folder is not set";
    return {};
  }
  return "file://" + root + "/" + path;
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
  // shared_from_this needs a shared_ptr owner, which Get, PostForm and PostRaw provide; the
  // constructor is private.
  auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
  if (m_sent) return self;
  // Set before anything can fail, so a request that failed here cannot be sent again and its
  // headers and handler can no longer be changed.
  m_sent = true;
  std::string error;
  const std::string location = MapLocation(m_url, error);
  if (!error.empty()) {
    Fail(std::move(error));
    return self;
  }
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    Fail("cannot create a transfer");
    return self;
  }
  const std::string curl_url = CurlUrl(location);
  // Libcurl copies string options such as the URL, so the local string may go away after this
  // function.
  curl_easy_setopt(easy, CURLOPT_URL, curl_url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Peers and their names are always verified; tests bring their own CA instead.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // The request's own bundle wins over the shared default. When neither names a file the option
  // stays unset, and libcurl uses the store it was built with.
  const char* ca_file = !m_ca_file.empty() ? m_ca_file.c_str() : WebRequests::DefaultCaFile();
  if (ca_file != nullptr && *ca_file != '\0') curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kConnectTimeout.count()));
  if (m_timeout.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout.count()));
  // Sizes above libcurl's limit are cut to it, and 0 leaves libcurl's default in place.
  if (m_receive_buffer > 0)
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(std::min<std::size_t>(m_receive_buffer, CURL_MAX_READ_SIZE)));
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequest::ProgressCallback);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  // Libcurl has progress reports off by default; without this line ProgressCallback would not run
  // and uploads would not count as activity.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_error_buffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::WriteCallback);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::HeaderCallback);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_slist* list = nullptr;
  for (const std::string& header : m_headers) list = curl_slist_append(list, header.c_str());
  if (m_method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Libcurl keeps this pointer without copying the bytes, so m_body must not change while they
    // are being sent. The explicit size lets a body contain NUL bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
    // A header with nothing after the colon tells libcurl to leave out the one it would add
    // itself.
    list = curl_slist_append(list, "Expect:");  // no 100-continue round trip
  }
  m_header_list = list;
  if (list != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  m_easy = easy;
  // The stall clock starts at the send. It and m_easy are set before Add, so the stepper gets a
  // request that is ready to use.
  m_last_activity = std::chrono::steady_clock::now();
  WebRequests::Add(this);
  return self;
}

// -- Transfer callbacks ---------------------------------------------------------------

std::size_t WebRequest::WriteCallback(char* data, std::size_t size, std::size_t count,
                                      void* user) {
  auto* request = static_cast<WebRequest*>(user);
  // Marks the time spent in the handler, so that an Abort or Dispose called from there is put off
  // and the easy handle is not freed under libcurl.
  g_in_callback = true;
  const bool go_on = request->OnData(data, size * count);
  g_in_callback = false;
  return go_on ? size * count : 0;  // a short count makes curl stop with a write error
}

int WebRequest::ProgressCallback(void* user, long long, long long, long long, long long ulnow) {
  // A request body going out counts as activity; received bytes are seen by the callbacks.
  auto* request = static_cast<WebRequest*>(user);
  // Libcurl also calls this when nothing moves, so the clock is reset when the upload count has
  // changed; resetting it on every call would hide a stall.
  if (ulnow != request->m_uploaded) {
    request->m_uploaded = ulnow;
    request->m_last_activity = std::chrono::steady_clock::now();
  }
  return 0;
}

std::size_t WebRequest::HeaderCallback(char* data, std::size_t size, std::size_t count,
                                       void* user) {
  static_cast<WebRequest*>(user)->OnHeaderLine(std::string_view(data, size * count));
  return size * count;
}

bool WebRequest::OnData(const char* data, std::size_t length) {
  m_last_activity = std::chrono::steady_clock::now();
  if (m_abort_pending || !m_handler) return false;
  // Runs on the first body bytes, so the handler learns the size before any data. An unknown size
  // is reported as -1: the handler is then not told, and no progress is set.
  if (!m_length_told) {
    m_length_told = true;
    curl_off_t announced = -1;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    m_content_length = announced;
    if (announced >= 0) m_handler->ReceiveContentLength(static_cast<std::uint64_t>(announced));
  }
  if (!m_handler->ReceiveData(std::span<const std::uint8_t>(
          reinterpret_cast<const std::uint8_t*>(data), length))) {
    // Remembered so that OnDone can name the handler as the cause instead of reporting libcurl's
    // generic write error.
    m_handler_refused = true;
    return false;
  }
  m_downloaded += length;
  // Unknown (-1) and zero lengths are skipped, which also avoids a division by zero. With 1000
  // bytes announced, 250 received give 0.25.
  if (m_content_length > 0)
    SetProgress(static_cast<float>(static_cast<double>(m_downloaded) / m_content_length));
  return true;
}

void WebRequest::OnHeaderLine(std::string_view line) {
  m_last_activity = std::chrono::steady_clock::now();
  line = Trim(line);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response (after a redirect or a 100 Continue): forget the last one's headers.
    m_response_headers.clear();
    m_status_line = std::string(line);
    // Known from the status line on, so streaming handlers can tell a 206 from a 200.
    const std::size_t space = line.find(' ');
    long code = 0;
    // Parsing starts after the first space and stops at the first non-digit: "HTTP/1.1 206 Partial
    // Content" gives 206. If no number follows, the earlier code stays.
    if (space != std::string_view::npos &&
        std::from_chars(line.data() + space + 1, line.data() + line.size(), code).ec == std::errc()) {
      m_response_code = code;
    }
    return;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  m_response_headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
}

// -- Ends ------------------------------------------------------------------------------

void WebRequest::OnDone(int curl_code) {
  // The status has to be read before Fail or Detach frees the handle.
  if (m_easy) {
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &code);
    m_response_code = code;
  }
  // Checked before curl_code, because a put-off abort usually shows up as a write error. It also
  // wins when the abort came with the last bytes and the transfer itself succeeded.
  if (m_abort_pending) {
    Fail(m_abort_error);
    return;
  }
  if (curl_code != CURLE_OK) {
    // The most specific text is chosen first: the handler's refusal, then the detail libcurl wrote
    // to the buffer, then the general text for the code.
    std::string error = m_handler_refused ? "Request aborted by the download handler"
                        : m_error_buffer[0] != '\0'
                            ? std::string(m_error_buffer)
                            : std::string(curl_easy_strerror(static_cast<CURLcode>(curl_code)));
    Fail(std::move(error));
    return;
  }
  // Without body bytes OnData never ran, so the handler is told the length here. An empty file,
  // for example, announces 0.
  if (m_easy && !m_length_told) {
    curl_off_t announced = -1;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    m_length_told = true;
    if (announced >= 0 && m_handler) m_handler->ReceiveContentLength(static_cast<std::uint64_t>(announced));
  }
  Detach();
  // Runs for error statuses too, so the body of a 404 is finished like any other. The completion
  // comes after it, so whoever waits finds the content ready.
  if (m_handler) m_handler->CompleteContent();
  if (isHttpError()) {
    Complete(!m_status_line.empty() ? m_status_line
                                    : "HTTP error " + std::to_string(m_response_code));
  } else {
    Complete();
  }
}

void WebRequest::Fail(std::string error) {
  Detach();
  m_network_error = true;
  Complete(std::move(error));
}

void WebRequest::Abort() {
  if (isDone()) return;
  // A request aborted before it was sent is finished as well; a later SendWebRequest returns
  // without starting a transfer.
  m_sent = true;
  if (g_in_callback) {
    // Inside a transfer callback: the stepper finishes it once libcurl has returned.
    m_abort_pending = true;
    m_abort_error = "Request aborted";
    return;
  }
  Fail("Request aborted");
}

void WebRequest::Dispose() {
  if (!isDone()) {
    if (g_in_callback) {
      m_abort_pending = true;
      m_abort_error = "Request disposed";
    } else {
      m_sent = true;
      Fail("Request disposed");
    }
  }
  // Inside the callback the handler's own ReceiveData may be on the call stack, so it must not be
  // destroyed here.
  if (!g_in_callback) m_handler.reset();
  m_body.clear();
  // clear() alone would normally keep the memory allocated; this asks for it to be released.
  m_body.shrink_to_fit();
}

void WebRequest::Detach() {
  // Makes repeated calls harmless: the destructor calls Detach again after OnDone or Fail has
  // already done so.
  if (m_easy == nullptr) return;
  CURL* easy = static_cast<CURL*>(m_easy);
  // The handle must leave the stepper before it is freed, as libcurl requires a handle to be out
  // of its multi handle before cleanup.
  WebRequests::Remove(this);
  curl_easy_cleanup(easy);
  m_easy = nullptr;
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  auto it = m_response_headers.find(Lower(name));
  return it == m_response_headers.end() ? std::string() : it->second;
}

std::string_view WebRequest::text() const {
  // The cast gives null for a streaming handler and also when Dispose has removed the handler;
  // both cases return an empty view.
  auto* buffer = dynamic_cast<const DownloadHandlerBuffer*>(m_handler.get());
  return buffer ? buffer->text() : std::string_view();
}

}  // namespace engine::net
