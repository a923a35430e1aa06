// The resumable download of one listed patch archive into the patch folder: passes of GET
// requests streaming to the file until its length is the listed size.
//
//   auto download = std::make_shared<PatchFileDownload>(patch_home, cfg, index);
//   download->onProgress = [&](float p, const SvrPatchCfg&, int32_t i) { show(i, p); };
//   co_await download->Run();                   // in a routine
//   if (!download->succeeded()) notice(download->error());   // the partial file is gone
//   // else download->savePath() holds entry's size in bytes, and download->md5() its digest
//   download->Dispose();                        // on leaving early: aborts, keeps the file
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "delivery/Md5Digest.h"
#include "delivery/SvrPatchCfg.h"
#include "engine/core/Routine.h"
#include "engine/net/DownloadHandler.h"

namespace engine::net {
class WebRequest;
}  // namespace engine::net

class PatchFileDownload {
 public:
  using ProgressEvent = std::function<void(float progress, const SvrPatchCfg& cfg, int32_t index)>;
  using CompleteEvent = std::function<void(int32_t index, const SvrPatchCfg& cfg)>;

  // The streaming handler of one pass: appends what arrives to the archive file. A 206 reply
  // continues the bytes on disk (refused when its "Content-Range" starts elsewhere); any
  // other reply starts the file again from byte 0.
  class Handler : public engine::net::DownloadHandler {
   public:
    // Opens "<filePath>/<packageName>" for appending (created when missing). listedSize is
    // the total when the reply announces no length. digest, when given, holds the bytes
    // already on disk and is fed every byte written (and restarted with the file).
    Handler(std::string filePath, std::string packageName, int32_t patchIndex,
            std::shared_ptr<const SvrPatchCfg> svrPatchCfg, int64_t listedSize,
            BackgroundMd5* digest = nullptr);
    ~Handler() override;

    // The request this handler belongs to, read for its response headers; set before sending.
    void SetRequest(const engine::net::WebRequest* request) { m_request = request; }

    void ReceiveContentLength(std::uint64_t contentLength) override;
    bool ReceiveData(std::span<const std::uint8_t> data) override;
    void CompleteContent() override;
    // Closes the file; it stays on disk.
    void Close();
    // Closes the file and deletes it.
    void ErrorDispose();

    std::function<void(int64_t)> eventTotalLength;
    std::function<void(int64_t)> eventContentLength;
    ProgressEvent eventProgress;
    CompleteEvent eventComplete;

    const std::string& savePath() const { return m_SavePath; }
    int64_t downloadedFileLen() const { return m_downloadedFileLen; }
    int64_t totalFileLen() const { return m_totalFileLen; }
    int64_t bytesThisPass() const { return m_bytes_this_pass; }
    // Why the file could not be opened or written; empty when all went well.
    const std::string& fileError() const { return m_file_error; }

   private:
    void BeginBody();  // decides append or restart, once per pass
    void Progress();

    std::string m_SavePath;
    std::string m_fileName;
    int32_t m_patchIndex;
    std::shared_ptr<const SvrPatchCfg> m_svrPatchCfg;
    int64_t m_listed_size;
    const engine::net::WebRequest* m_request = nullptr;
    BackgroundMd5* m_digest;
    std::FILE* m_fs = nullptr;
    int64_t m_totalFileLen = 0;
    int64_t m_downloadedFileLen = 0;
    int64_t m_bytes_this_pass = 0;
    bool m_body_begun = false;
    bool m_completed = false;
    std::string m_file_error;
  };

  // The pieces the streaming handler is handed: at most this many bytes per call.
  static constexpr std::size_t kReceiveBufferBytes = 204800;

  // Downloads entry patchIndex of cfg into patchHome. Throws std::invalid_argument for an
  // index outside the list or a link without a 32-bit version text.
  PatchFileDownload(std::string patchHome, std::shared_ptr<const SvrPatchCfg> cfg,
                    int32_t patchIndex);
  ~PatchFileDownload();
  PatchFileDownload(const PatchFileDownload&) = delete;
  PatchFileDownload& operator=(const PatchFileDownload&) = delete;

  // Fetches until the file holds the listed size (at once when it already does). Fails on a
  // network or HTTP error, on a pass that adds no bytes, or on a second over-long or 416
  // reply; a failure deletes the partial file. The object must outlive the routine.
  engine::Routine Run();
  // Aborts a request in flight, unsubscribes the events and closes the file, keeping it.
  void Dispose();

  ProgressEvent onProgress;
  CompleteEvent onComplete;

  bool finished() const { return m_finished; }
  bool succeeded() const { return m_succeeded; }
  const std::string& error() const { return m_error; }
  const std::string& savePath() const { return m_save_path; }
  const std::string& versionText() const { return m_version_text; }
  // Once succeeded: the MD5 of the archive on disk, made as its bytes arrived (a resumed
  // file's earlier bytes are read once, at the start).
  const std::string& md5() const { return m_md5; }
  // The requests sent so far (one per pass).
  int passes() const { return m_passes; }

 private:
  void Fail(std::string error);

  std::string m_patch_home;
  std::shared_ptr<const SvrPatchCfg> m_cfg;
  int32_t m_index;
  std::string m_version_text;
  std::string m_save_path;
  std::shared_ptr<engine::net::WebRequest> m_request;
  bool m_finished = false;
  bool m_succeeded = false;
  bool m_disposed = false;
  int m_passes = 0;
  std::string m_error;
  BackgroundMd5 m_digest;  // of the bytes on disk, made beside the download
  std::string m_md5;
};
