// The sample version server for `ferrule demo`.
#include "app/SampleVersionServer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <stdexcept>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace ferrule {

// Serves a fixed list of patches over HTTP and records what clients ask for. Routes are registered
// first, then the port is bound, and then a thread starts listening, so a handler finds m_port
// already set when it builds links. The patch list stays unchanged after construction and is read
// without a lock; m_record is shared between handlers and callers and is guarded by m_mutex.
SampleVersionServer::SampleVersionServer(std::vector<Patch> patches, Options options)
    : m_patches(std::move(patches)), m_options(options), m_server(std::make_unique<httplib::Server>()) {
  // A chunk size of 0 would make the archive provider write nothing and never get on.
  if (m_options.chunkSize == 0) m_options.chunkSize = 64 * 1024;
  // One request per connection: an idle keep-alive connection would hold stop() up.
  m_server->set_keep_alive_max_count(1);
  Route();
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) throw std::runtime_error("sample version server: cannot bind 127.0.0.1");
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

SampleVersionServer::~SampleVersionServer() {
  // The thread sits in listen_after_bind until stop() ends it, so stop must come before the join.
  m_server->stop();
  if (m_thread.joinable()) m_thread.join();
}

// Returns a copy taken under the lock, so the caller's record does not change while requests go
// on.
SampleVersionServer::Record SampleVersionServer::record() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_record;
}

void SampleVersionServer::Route() {
  m_server->Get("/patchlist", [this](const httplib::Request& req, httplib::Response& res) {
    {
      // Counted before the version is checked, so a request answered with 400 counts too.
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_record.patchListRequests;
    }
    const std::string text = req.get_param_value("version");
    std::int64_t installed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), installed);
    // The whole text must be a number: an empty value, "x", "101a" or a number too large for 64
    // bits gets 400.
    if (ec != std::errc() || end != text.data() + text.size()) {
      res.status = 400;
      res.set_content("version must be a decimal number", "text/plain");
      return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Patch& p : m_patches) {
      // With patches 101 and 102, an install at 101 is offered 102 alone, and one at 102 gets an
      // empty list and "newest". The order of m_patches is kept.
      if (p.version <= installed) continue;
      list.push_back({{"link", "http://" + address() + "/patches/" + p.fileName},
                      {"size", static_cast<std::int32_t>(p.bytes.size())},
                      {"md5", p.md5}});
    }
    const nlohmann::json reply = {{"status", list.empty() ? "newest" : "upgrade"}, {"url_list", list}};
    res.set_content(reply.dump(), "application/json");
  });

  m_server->Get(R"(/patches/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    const Patch* patch = nullptr;
    for (const Patch& p : m_patches)
      if (p.fileName == name) patch = &p;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Recorded before the 404 check, so requests for unknown archives leave an entry as well.
      m_record.ranges.push_back(req.get_header_value("Range"));
    }
    if (patch == nullptr) {
      res.status = 404;
      return;
    }
    // The library applies a "Range" to the provider's offset and length (206 then).
    res.set_content_provider(
        patch->bytes.size(), "application/octet-stream",
        [this, patch](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          const std::size_t chunk = std::min(length, m_options.chunkSize);
          if (m_options.chunkDelay.count() > 0) std::this_thread::sleep_for(m_options.chunkDelay);
          if (!sink.write(patch->bytes.data() + offset, chunk)) return false;
          // The lock is taken after the pause and the write, so a slow download does not hold up
          // other handlers or record().
          std::lock_guard<std::mutex> lock(m_mutex);
          m_record.archiveBytesSent += static_cast<std::int64_t>(chunk);
          return true;
        });
  });

  m_server->Post("/activation", [this](const httplib::Request&, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_record.activations;
    }
    res.set_content("ok", "text/plain");
  });

  m_server->Post("/cstate", [this](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_record.clientStateKeys.push_back(req.get_param_value("key"));
    }
    res.set_content("ok", "text/plain");
  });
}

}  // namespace ferrule
