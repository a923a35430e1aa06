// The launcher's heavy paths beside the command-line tools doing the same work: a patch
// download on loopback (our resumable download, which digests the bytes as they arrive,
// against the same transfer streamed to a file without a digest, and against `curl`),
// extraction of a 7z archive of about 50 MB (PatchDecompress against `7z x`) and its MD5
// (against `md5sum`).
//
// The archive is made in the set-up by libarchive (half incompressible, half text) and served
// by one loopback server for both downloaders. The tools' figures include starting a process
// (a few milliseconds), which matters little at these sizes.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include "delivery/Md5Digest.h"
#include "delivery/PatchDecompress.h"
#include "delivery/PatchFileDownload.h"
#include "delivery/PatchListClient.h"
#include "delivery/SvrPatchCfg.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/WebRequest.h"
#include "engine/net/testing/TestHttpServer.h"
#include "scripting/AppAsyncLoader.h"

namespace {

namespace fs = std::filesystem;

// Indexes 0 to 37 get random bytes and 38 to 97 get words, so 98 MiB goes in. The random part
// hardly shrinks, so its count largely sets the archive's size.
constexpr int kRandomFiles = 38;  // 1 MiB each, incompressible
constexpr int kTextFiles = 60;    // 1 MiB each, words

std::string Shell(const std::string& command) { return command + " >/dev/null 2>&1"; }

// std::system gives 0 only for a command that ran and exited with 0, so a missing tool or a failed
// run throws instead of being timed as a quick success.
void RunTool(const std::string& command) {
  if (std::system(Shell(command).c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::string SevenZip() {
  for (const char* name : {"7z", "7zz"})
    if (std::system(Shell(std::string("command -v ") + name).c_str()) == 0) return name;
  throw std::runtime_error("no 7z on the PATH (Debian package 7zip)");
}

// The string is sized from the file before the read, so the file must be complete by then;
// file_size throws if it is missing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(fs::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteArchive(const std::string& path) {
  // The fixed seed makes mt19937 give the same sequence in every run, so the archive's contents
  // stay comparable between runs.
  std::mt19937 random(42);
  archive* w = archive_write_new();
  archive_write_set_format_7zip(w);
  archive_write_set_options(w, "compression=lzma2,compression-level=1");
  if (archive_write_open_filename(w, path.c_str()) != ARCHIVE_OK)
    throw std::runtime_error(archive_error_string(w));
  const std::vector<std::string> words = {"asset", "bundle", "sprite", "atlas ", "lua\n", "patch",
                                          "version", "scene ", "{\"k\": 1}", "texture"};
  std::string data(1 << 20, '\0');
  for (int i = 0; i < kRandomFiles + kTextFiles; ++i) {
    data.clear();
    if (i < kRandomFiles) {
      while (data.size() < (1u << 20)) data += static_cast<char>(random() & 0xFF);
    } else {
      while (data.size() < (1u << 20)) data += words[random() % words.size()];
      // The longest word has 8 bytes, so the loop can overshoot by up to 7; the cut makes the
      // entry exactly 1 MiB.
      data.resize(1 << 20);
    }
    archive_entry* entry = archive_entry_new();
    // Ten files share a folder: i = 37 becomes AssetBundle/part3/f37, and the last, i = 97,
    // AssetBundle/part9/f97.
    archive_entry_set_pathname(entry, ("AssetBundle/part" + std::to_string(i / 10) + "/f" + std::to_string(i)).c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // The size has to be set before the header is written, since libarchive takes no more data for
    // the entry than is declared here.
    archive_entry_set_size(entry, static_cast<la_int64_t>(data.size()));
    archive_write_header(w, entry);
    archive_write_data(w, data.data(), data.size());
    archive_entry_free(entry);
  }
  // Closing writes the 7z's file table, so the archive can be read back only after this.
  archive_write_close(w);
  archive_write_free(w);
}

// One folder, one archive, one server for every benchmark of the run.
struct Setup {
  Setup() {
    engine::Log::SetStderrEnabled(false);
    // The process id keeps two runs at the same time out of each other's folder, which the
    // destructor deletes whole.
    root = (fs::temp_directory_path() / ("ferrule_launcher_bench_" + std::to_string(::getpid()))).string();
    fs::create_directories(root + "/persistent/patches");
    archive_path = root + "/patch_12.7z";
    WriteArchive(archive_path);
    archive = std::make_shared<const std::string>(ReadFile(archive_path));
    bytes = std::make_shared<const std::vector<uint8_t>>(archive->begin(), archive->end());
    // The handler captures this local copy of the pointer, so it holds its own share of the bytes
    // and does not depend on the Setup object.
    const auto shared = archive;
    http.server().Get("/patch_12.7z", [shared](const httplib::Request&, httplib::Response& res) {
      // The provider hands the sink the requested slice straight from memory, so no disk read on
      // the server's side enters the download figures.
      res.set_content_provider(shared->size(), "application/octet-stream",
                               [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 sink.write(shared->data() + offset, length);
                                 return true;
                               });
    });
    http.Start();
    url = http.Url("/patch_12.7z");
    engine::Application::Configure({root, root, root + "/persistent"});
  }
  // The error_code overload reports a failure without throwing, which a destructor must not do.
  // The server still exists here, but it reads from memory and not from this folder.
  ~Setup() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  std::string root;
  std::string archive_path;
  std::shared_ptr<const std::string> archive;
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  engine::net::testing::TestHttpServer http;
  std::string url;
};

// Built at the first call, and the benchmarks call it ahead of their timed loops, so making the
// archive is not measured.
Setup& Shared() {
  static Setup setup;
  return setup;
}

// bytes_each is the archive's size, so the extraction benchmarks report compressed bytes taken in
// per second, not bytes written out.
void Throughput(benchmark::State& state, std::size_t bytes_each) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes_each));
  state.counters["MB"] = static_cast<double>(bytes_each) / 1e6;
}

// The download alone: the same request streamed to the same file, nothing else.
class FileWriter : public engine::net::DownloadHandler {
 public:
  // A failed open leaves a null pointer, which ReceiveData turns into false for the first block.
  explicit FileWriter(const std::string& path) : m_file(std::fopen(path.c_str(), "wb")) {}
  ~FileWriter() override {
    if (m_file != nullptr) std::fclose(m_file);
  }
  bool ReceiveData(std::span<const std::uint8_t> data) override {
    return m_file != nullptr && std::fwrite(data.data(), 1, data.size(), m_file) == data.size();
  }

 private:
  std::FILE* m_file;
};

void BM_StreamToFile(benchmark::State& state) {
  Setup& s = Shared();
  const std::string path = s.root + "/persistent/patches/plain";
  engine::Player player;
  for (auto _ : state) {
    // Removing a file that does not exist is no error, so the first pass needs no special case.
    state.PauseTiming();
    fs::remove(path);  // as the launcher's download starts without a file
    state.ResumeTiming();
    auto request = engine::net::WebRequest::Get(s.url);
    request->SetDownloadHandler(std::make_unique<FileWriter>(path));
    request->SetReceiveBufferSize(PatchFileDownload::kReceiveBufferBytes);
    request->SendWebRequest();
    while (!request->isDone()) player.Step(0.0f);
    if (request->isNetworkError()) state.SkipWithError(request->error().c_str());
    request->Dispose();  // closes the file
  }
  Throughput(state, s.archive->size());
}

// The launcher's download and its check: the digest is ready when the last byte is.
void BM_PatchDownload(benchmark::State& state) {
  Setup& s = Shared();
  auto cfg = std::make_shared<SvrPatchCfg>();
  cfg->status = "upgrade";
  cfg->url_list.push_back({s.url, static_cast<int32_t>(s.archive->size()), ""});
  const std::string md5 = PatchListClient::GetMd5(*s.archive);
  const std::string patch_home = s.root + "/persistent/patches";
  engine::Player player;
  auto* host = engine::GameObject::Create("Host")->AddComponent<AppAsyncLoader>();
  for (auto _ : state) {
    state.PauseTiming();
    // An archive left by the pass before, or by another benchmark that uses this name, could be
    // resumed or found complete, and there would be no full transfer to time.
    fs::remove(patch_home + "/12");
    state.ResumeTiming();
    // The download is a local that its coroutine works on, so the loop below must reach finished()
    // before the object goes out of scope.
    PatchFileDownload download(patch_home, cfg, 0);
    host->StartCoroutine(download.Run());
    while (!download.finished()) player.Step(0.0f);
    if (!download.succeeded()) state.SkipWithError(download.error().c_str());
    if (download.md5() != md5) state.SkipWithError("the digest does not match");
  }
  Throughput(state, s.archive->size());
}

void BM_CurlCommandLine(benchmark::State& state) {
  Setup& s = Shared();
  const std::string out = s.root + "/curl_out";
  // With -f curl exits non-zero on an HTTP error, so RunTool throws rather than timing an error
  // page.
  for (auto _ : state) RunTool("curl -s -f -o " + out + " " + s.url);
  if (fs::file_size(out) != s.archive->size()) state.SkipWithError("curl fetched a different size");
  Throughput(state, s.archive->size());
}

void BM_PatchDecompress(benchmark::State& state) {
  Setup& s = Shared();
  const std::string out = s.root + "/ours";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    fs::create_directories(out);
    state.ResumeTiming();
    auto done = std::make_shared<std::atomic<int32_t>>(0);
    // Starts as kRunning and is read straight after Start returns, so Start has to carry the
    // extraction to its end within the call; 1 is the value taken as success.
    auto ret = std::make_shared<std::atomic<int32_t>>(PatchDecompress::kRunning);
    PatchDecompress(s.bytes, out + "/", done, ret).Start();
    if (ret->load(std::memory_order_acquire) != 1) state.SkipWithError("extraction failed");
  }
  Throughput(state, s.archive->size());
}

void BM_SevenZipExtract(benchmark::State& state) {
  Setup& s = Shared();
  const std::string out = s.root + "/theirs";
  const std::string tool = SevenZip();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    // x keeps the folder paths, -y answers the tool's questions so that it does not wait for
    // input, and 7z makes the output folder itself.
    RunTool(tool + " x -y -o" + out + " " + s.archive_path);
  }
  Throughput(state, s.archive->size());
}

void BM_Md5InMemory(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(PatchListClient::GetMd5(*s.archive));
  Throughput(state, s.archive->size());
}

// The launcher's own path: the archive read whole from the patch folder, then its digest.
void BM_Md5FromPatchFolder(benchmark::State& state) {
  Setup& s = Shared();
  // Overwriting is needed because BM_PatchDownload leaves a file of this name and the library may
  // call this function more than once.
  fs::copy_file(s.archive_path, s.root + "/persistent/patches/12", fs::copy_options::overwrite_existing);
  const SvrPatchUrl entry{s.url, static_cast<int32_t>(s.archive->size()), ""};
  std::string bytes;
  for (auto _ : state) {
    if (!PatchListClient::PatchIsDownloaded("12", entry, bytes)) state.SkipWithError("not complete");
    benchmark::DoNotOptimize(PatchListClient::GetMd5(bytes));
  }
  Throughput(state, s.archive->size());
}

// The check of an archive on disk (a resumed file's start, a file found complete).
void BM_Md5OfFile(benchmark::State& state) {
  Setup& s = Shared();
  Md5Digest digest;
  std::string error;
  for (auto _ : state) {
    if (!Md5Digest::OfFile(s.archive_path, digest, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(digest.HexDigest());
  }
  Throughput(state, s.archive->size());
}

void BM_Md5sumCommandLine(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) RunTool("md5sum " + s.archive_path);
  Throughput(state, s.archive->size());
}

// Wall-clock time is needed for this comparison: the tools run in child processes, whose work the
// CPU time of this process would leave out.
BENCHMARK(BM_StreamToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PatchDownload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PatchDecompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SevenZipExtract)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5InMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5FromPatchFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5OfFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5sumCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
