#include "engine/net/WebRequests.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/net/NetConfig.h"
#include "engine/net/WebRequest.h"

namespace engine::net {

namespace {

struct StepperState {
  StepperState() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  CURLM* multi = nullptr;
  // In flight; the stepper keeps each request alive until its transfer has ended.
  std::map<CURL*, std::shared_ptr<WebRequest>> active;
  std::string default_ca_file;
  std::chrono::milliseconds stall_timeout = kStallTimeout;
};

// Made on first use and never destroyed: requests may outlive static destruction order.
// The first use also hooks the stepper into every frame and the quit.
StepperState& State() {
  static StepperState* state = [] {
    auto* made = new StepperState;
    Player::AddHook(FrameHook::AsyncSteps, [] { WebRequests::Step(); });
    Player::AddHook(FrameHook::Quit, [] { WebRequests::AbortAll(); });
    return made;
  }();
  return *state;
}

}  // namespace

void WebRequests::Step() {
  StepperState& state = State();
  if (state.active.empty()) return;
  int running = 0;
  const CURLMcode rc = curl_multi_perform(state.multi, &running);
  if (rc != CURLM_OK) Log::Error(std::string("web requests: ") + curl_multi_strerror(rc));
  // Collect first: completing a request runs callbacks that may start or abort others.
  std::vector<std::pair<std::shared_ptr<WebRequest>, int>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(state.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = state.active.find(msg->easy_handle);
    if (it != state.active.end()) finished.emplace_back(it->second, msg->data.result);
  }
  for (auto& [request, code] : finished) {
    if (!request->isDone()) request->OnDone(code);
  }
  // Transfers where nothing has moved for too long fail; libcurl itself only bounds the
  // connect and, when asked, the whole request.
  const auto now = std::chrono::steady_clock::now();
  std::vector<std::shared_ptr<WebRequest>> stalled;
  for (auto& [easy, request] : state.active)
    if (now - request->m_last_activity > state.stall_timeout) stalled.push_back(request);
  for (auto& request : stalled)
    if (!request->isDone())
      request->Fail("Request stalled: nothing received for " +
                    std::to_string(state.stall_timeout.count()) + " ms");
}

void WebRequests::SetStallTimeout(std::chrono::milliseconds timeout) {
  State().stall_timeout = timeout;
}

std::chrono::milliseconds WebRequests::StallTimeout() { return State().stall_timeout; }

int WebRequests::ActiveCount() { return static_cast<int>(State().active.size()); }

void WebRequests::AbortAll() {
  std::vector<std::shared_ptr<WebRequest>> all;
  for (auto& [easy, request] : State().active) all.push_back(request);
  for (auto& request : all) request->Abort();
}

void WebRequests::SetDefaultCaFile(const char* path) {
  State().default_ca_file = path ? path : "";
}

const char* WebRequests::DefaultCaFile() { return State().default_ca_file.c_str(); }

void WebRequests::Add(WebRequest* request) {
  StepperState& state = State();
  CURL* easy = static_cast<CURL*>(request->m_easy);
  state.active[easy] = std::static_pointer_cast<WebRequest>(request->shared_from_this());
  curl_multi_add_handle(state.multi, easy);
}

void WebRequests::Remove(WebRequest* request) {
  StepperState& state = State();
  CURL* easy = static_cast<CURL*>(request->m_easy);
  curl_multi_remove_handle(state.multi, easy);
  // The caller holds its own reference, so erasing cannot destroy the request here.
  state.active.erase(easy);
}

}  // namespace engine::net
