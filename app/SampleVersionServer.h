// The sample version server for `ferrule demo`: answers the launcher's patch-list request,
// serves the patch archives (with "Range"), and takes the install and client-state reports.
// cpp-httplib on 127.0.0.1, on a thread of its own.
//
//   ferrule::SampleVersionServer server({{"sample_101.7z", 101, bytes, md5}});
//   server.address();        // "127.0.0.1:<port>", the settings file's server address
//   GET  /patchlist?version=100&platform=android&imei=   {"status": "upgrade", "url_list": [...]}
//   GET  /patchlist?version=101...                         {"status": "newest", "url_list": []}
//   GET  /patches/sample_101.7z                            the archive (206 for a range)
//   POST /activation, POST /cstate                         form reports, answered "ok"
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace ferrule {

class SampleVersionServer {
 public:
  struct Patch {
    std::string fileName;  // ends in _<version>.7z
    std::int32_t version;
    std::string bytes;
    std::string md5;       // 32 lowercase hexadecimal digits
  };
  struct Options {
    // Archives go out in chunks of this size, each after this pause, so a download on
    // loopback lasts long enough to watch. Zero: no pause.
    std::size_t chunkSize = 64 * 1024;
    std::chrono::milliseconds chunkDelay{0};
  };

  // The settings file's templates for this server.
  static constexpr const char* kPatchListFmt =
      "http://{0}/patchlist?version={1}&platform={2}&imei={3}";
  static constexpr const char* kActivationFmt = "http://{0}/activation";
  static constexpr const char* kClientStateFmt = "http://{0}/cstate";

  // Patches in the order they apply. Starts serving; throws std::runtime_error when it cannot.
  SampleVersionServer(std::vector<Patch> patches, Options options);
  explicit SampleVersionServer(std::vector<Patch> patches)
      : SampleVersionServer(std::move(patches), Options{}) {}
  SampleVersionServer(const SampleVersionServer&) = delete;
  SampleVersionServer& operator=(const SampleVersionServer&) = delete;
  // Stops serving and joins the thread.
  ~SampleVersionServer();

  int port() const { return m_port; }
  std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

  // What the clients did so far.
  struct Record {
    int patchListRequests = 0;
    int activations = 0;
    std::vector<std::string> clientStateKeys;  // "key" of each client-state report
    std::vector<std::string> ranges;           // "Range" of each archive request ("" without)
    std::int64_t archiveBytesSent = 0;
  };
  Record record() const;

 private:
  void Route();

  std::vector<Patch> m_patches;
  Options m_options;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
  mutable std::mutex m_mutex;
  Record m_record;
};

}  // namespace ferrule
