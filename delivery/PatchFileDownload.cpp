// The resumable patch archive download and its streaming file handler.
#include "delivery/PatchFileDownload.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "delivery/PatchListClient.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace {

// The first byte of a "Content-Range: bytes S-E/T" reply; none when it names no start.
std::optional<int64_t> RangeStart(std::string_view header) {
  // Fetches one patch archive into a file and resumes from whatever length is already there. Run
  // measures the file, brings the digest level with it, sends a ranged request and repeats until
  // the length equals the listed size. During a request the Handler appends the chunks, feeds the
  // same digest and records file errors, which Run reads once the request has ended. A failure
  // deletes the file, while Dispose keeps it for a later resume.
  constexpr std::string_view kUnit = "bytes ";
  if (header.substr(0, kUnit.size()) != kUnit) return std::nullopt;
  header.remove_prefix(kUnit.size());
  int64_t start = 0;
  const auto [end, ec] = std::from_chars(header.data(), header.data() + header.size(), start);
  if (ec != std::errc() || end == header.data() + header.size() || *end != '-') return std::nullopt;
  return start;
}

// A float as its shortest text that reads back the same: 0.5 gives "0.5", 1 gives "1".
std::string NumberText(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string Replace(std::string text, std::string_view marker, std::string_view value) {
  // Replaces the first match only; a text without the marker comes back unchanged.
  const std::size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace

// -- Handler ---------------------------------------------------------------------------

PatchFileDownload::Handler::Handler(std::string filePath, std::string packageName,
                                    int32_t patchIndex,
                                    std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                                    int64_t listedSize, BackgroundMd5* digest)
    : m_SavePath(std::move(filePath) + "/" + packageName),
      m_fileName(std::move(packageName)),
      m_patchIndex(patchIndex),
      m_svrPatchCfg(std::move(svrPatchCfg)),
      m_listed_size(listedSize),
      m_digest(digest) {
  // Append mode creates a missing file and keeps the bytes of an existing one, so a resumed body
  // lands after them. Run checks fileError for a failed open before it sends anything.
  m_fs = std::fopen(m_SavePath.c_str(), "ab");
  if (m_fs == nullptr) {
    m_file_error = "cannot open " + m_SavePath + ": " + std::strerror(errno);
    engine::Log::Error(m_file_error);
    return;
  }
  std::error_code ec;
  const auto length = std::filesystem::file_size(m_SavePath, ec);
  m_downloadedFileLen = ec ? 0 : static_cast<int64_t>(length);
}

PatchFileDownload::Handler::~Handler() { Close(); }

void PatchFileDownload::Handler::BeginBody() {
  // Both receive methods call this and the first one does the work, so a reply that announces no
  // length is still prepared before its first byte is written.
  if (m_body_begun) return;
  m_body_begun = true;
  m_totalFileLen = m_listed_size;
  if (m_request && m_request->responseCode() == 206) {
    // A partial reply continues the file only where it really starts at our length.
    const std::optional<int64_t> start = RangeStart(m_request->GetResponseHeader("Content-Range"));
    // With 500 bytes on disk, a start of 0 would append the wrong bytes. Only the error is
    // recorded here; ReceiveData then refuses the chunk.
    if (start && *start != m_downloadedFileLen) {
      m_file_error = "the reply for " + m_fileName + " starts at byte " + std::to_string(*start) +
                     ", the file holds " + std::to_string(m_downloadedFileLen);
      engine::Log::Error(m_file_error);
    }
    return;
  }
  // A whole reply: the bytes on disk are replaced, not continued.
  if (m_downloadedFileLen > 0 && m_fs != nullptr) {
    // Truncating the file, resetting the digest and zeroing the length belong together: otherwise
    // the digest would cover old and new bytes, and the size checks would count bytes that are
    // gone. A failed freopen leaves m_fs null, which ReceiveData and Close both test.
    m_fs = std::freopen(m_SavePath.c_str(), "wb", m_fs);
    if (m_digest != nullptr) m_digest->Reset();
    if (m_fs == nullptr) {
      m_file_error = "cannot truncate " + m_SavePath + ": " + std::strerror(errno);
      engine::Log::Error(m_file_error);
    }
    m_downloadedFileLen = 0;
  }
}

void PatchFileDownload::Handler::ReceiveContentLength(std::uint64_t contentLength) {
  BeginBody();
  if (contentLength == 0) {
    engine::Log::Info("【下载已经完成】");
    CompleteContent();
  }
  // The announced length covers this reply only: 600 bytes on disk plus 400 announced make a total
  // of 1000. BeginBody has to run first, since it sets the length on disk to 0 for a whole reply.
  m_totalFileLen = m_downloadedFileLen + static_cast<int64_t>(contentLength);
  if (eventTotalLength) eventTotalLength(m_totalFileLen);
  if (eventContentLength) eventContentLength(static_cast<int64_t>(contentLength));
  engine::Log::Debug(std::to_string(m_totalFileLen));
}

bool PatchFileDownload::Handler::ReceiveData(std::span<const std::uint8_t> data) {
  BeginBody();
  if (!m_file_error.empty() || m_fs == nullptr) return false;
  if (data.empty()) {
    engine::Log::Warning(Replace("【下载中】<color=yellow>下载文件{0}中，没有获取到数据，下载终止</color>",
                                 "{0}", m_fileName));
    return false;
  }
  // Never past the listed size, nor past a smaller announced total: a reply without a length
  // or without an end would otherwise fill the disk.
  const bool announced = m_totalFileLen > 0 && m_totalFileLen < m_listed_size;
  // With a listed size of 1000, an announced total of 800 gives a bound of 800, and one of 1200
  // leaves it at 1000. At 900 of 1000 bytes, a chunk of 150 is refused whole, with no part
  // written.
  const int64_t bound = announced ? m_totalFileLen : m_listed_size;
  if (static_cast<int64_t>(data.size()) > bound - m_downloadedFileLen) {
    m_file_error = "the reply for " + m_fileName + " is longer than its " +
                   (announced ? "announced" : "listed") + " " + std::to_string(bound) + " bytes";
    engine::Log::Error(m_file_error);
    return false;
  }
  if (std::fwrite(data.data(), 1, data.size(), m_fs) != data.size()) {
    m_file_error = "cannot write " + m_SavePath + ": " + std::strerror(errno);
    engine::Log::Error(m_file_error);
    return false;
  }
  // Fed only after the write succeeded, so the digest's length keeps step with the file and Run
  // need not read it again for the next pass.
  if (m_digest != nullptr)
    m_digest->Update(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  m_downloadedFileLen += static_cast<int64_t>(data.size());
  m_bytes_this_pass += static_cast<int64_t>(data.size());
  Progress();
  return true;
}

void PatchFileDownload::Handler::Progress() {
  // The fraction is of the whole file, not of this reply: a resume at 600 of 1000 bytes reports
  // from 0.6 upwards. A total of 0 reports 1 instead of dividing by zero.
  const int64_t total = m_totalFileLen > 0 ? m_totalFileLen : m_listed_size;
  float p = total > 0 ? static_cast<float>(static_cast<double>(m_downloadedFileLen) /
                                           static_cast<double>(total))
                      : 1.0f;
  p = std::clamp(p, 0.0f, 1.0f);
  engine::Log::Debug("下载进度：" + NumberText(p));
  if (eventProgress) eventProgress(p, *m_svrPatchCfg, m_patchIndex);
}

void PatchFileDownload::Handler::CompleteContent() {
  // Completion is raised at most once per handler. It marks the end of a reply, not of the
  // archive, which Run judges by the size on disk.
  if (m_completed) return;
  m_completed = true;
  engine::Log::Info(Replace(Replace("【下载完成】<color=green>完成对{0}文件的下载，保存路径为{1}</color>",
                                    "{0}", m_fileName),
                            "{1}", m_SavePath));
  // Closing first flushes the buffered bytes, so a listener of eventComplete finds them in the
  // file.
  Close();
  if (eventComplete) eventComplete(m_patchIndex, *m_svrPatchCfg);
}

void PatchFileDownload::Handler::Close() {
  if (m_fs == nullptr) return;
  // fclose writes out what is still buffered, so a full disk may show only here. An earlier error
  // is kept, as it is nearer to the cause.
  if (std::fclose(m_fs) != 0 && m_file_error.empty()) {
    m_file_error = "cannot close " + m_SavePath + ": " + std::strerror(errno);
    engine::Log::Error(m_file_error);
  }
  m_fs = nullptr;
}

void PatchFileDownload::Handler::ErrorDispose() {
  // Closed before removal, because some platforms refuse to delete an open file.
  Close();
  std::error_code ec;
  std::filesystem::remove(m_SavePath, ec);
  if (ec) engine::Log::Error("cannot delete " + m_SavePath + ": " + ec.message());
}

// -- The download ------------------------------------------------------------------------

PatchFileDownload::PatchFileDownload(std::string patchHome, std::shared_ptr<const SvrPatchCfg> cfg,
                                     int32_t patchIndex)
    : m_patch_home(std::move(patchHome)), m_cfg(std::move(cfg)), m_index(patchIndex) {
  // Checked once here, so Run can index url_list without a test of its own.
  if (!m_cfg || patchIndex < 0 || static_cast<std::size_t>(patchIndex) >= m_cfg->url_list.size())
    throw std::invalid_argument("patch index " + std::to_string(patchIndex) + " is not in the list");
  const std::string& link = m_cfg->url_list[static_cast<std::size_t>(patchIndex)].link;
  std::optional<std::string> version = PatchListClient::PatchVersionText(link);
  if (!version) throw std::invalid_argument("patch link without a 32-bit version text: " + link);
  m_version_text = std::move(*version);
  // The handler joins the same two strings in the same way. If one side changed alone, Run would
  // measure a different file from the one being written.
  m_save_path = m_patch_home + "/" + m_version_text;
}

PatchFileDownload::~PatchFileDownload() { Dispose(); }

// Deletes the file as well as recording the error, so a later Run starts from byte 0 and not from
// the bytes of a failed attempt.
void PatchFileDownload::Fail(std::string error) {
  std::error_code ec;
  std::filesystem::remove(m_save_path, ec);
  engine::Log::Error(error);
  m_error = std::move(error);
  m_succeeded = false;
  m_finished = true;
}

engine::Routine PatchFileDownload::Run() {
  const SvrPatchUrl entry = m_cfg->url_list[static_cast<std::size_t>(m_index)];
  bool whole_again_used = false;  // one fresh start after a 416 or an over-long file
  m_finished = false;
  m_error.clear();
  while (!m_disposed) {
    std::error_code ec;
    int64_t on_disk = 0;
    // A missing file is no error and counts as length 0.
    if (std::filesystem::exists(m_save_path, ec)) {
      on_disk = static_cast<int64_t>(std::filesystem::file_size(m_save_path, ec));
    }
    if (ec) {
      Fail("cannot read the size of " + m_save_path + ": " + ec.message());
      co_return;
    }
    if (on_disk > entry.size) {
      if (whole_again_used) {
        Fail("patch " + m_version_text + " is longer than its listed size again");
        co_return;
      }
      engine::Log::Warning("patch " + m_version_text + " is longer than its listed size; fetching it whole");
      std::filesystem::remove(m_save_path, ec);
      whole_again_used = true;
      on_disk = 0;
      m_digest.Reset();
    }

    // The digest follows the file; bytes it has not seen (a resume, a file changed
    // meanwhile) are read once.
    if (on_disk != m_digest.length()) {
      std::string error;
      // The file can be gone while the digest still holds its bytes, for instance after a refused
      // range. Otherwise the file is read, and the length test catches one that changed size after
      // it was measured.
      if (on_disk == 0) {
        m_digest.Reset();
      } else if (!m_digest.FeedFile(m_save_path, error) || m_digest.length() != on_disk) {
        Fail(error.empty() ? "the archive " + m_save_path + " changed while it was read" : error);
        co_return;
      }
    }
    // The only successful way out. A file that is already complete ends here without a request.
    // The MD5 is stored for the caller and not compared with anything here.
    if (on_disk == entry.size) {
      m_md5 = m_digest.HexDigest();
      m_succeeded = true;
      m_finished = true;
      co_return;
    }

    auto owned = std::make_unique<Handler>(m_patch_home, m_version_text, m_index, m_cfg,
                                           entry.size, &m_digest);
    // Ownership moves to the request below. This plain pointer stays usable until the request is
    // disposed, so the handler's results are copied out before that.
    Handler* handler = owned.get();
    if (!handler->fileError().empty()) {
      std::string error = handler->fileError();
      owned.reset();
      Fail(std::move(error));
      co_return;
    }
    // The callback is looked up at each call, so clearing onProgress in Dispose takes effect at
    // once.
    handler->eventProgress = [this](float p, const SvrPatchCfg& cfg, int32_t index) {
      if (onProgress) onProgress(p, cfg, index);
    };
    handler->eventComplete = [this](int32_t index, const SvrPatchCfg& cfg) {
      if (onComplete) onComplete(index, cfg);
    };
    auto request = engine::net::WebRequest::Get(entry.link);
    handler->SetRequest(request.get());
    request->SetDownloadHandler(std::move(owned));
    // With 600 bytes on disk this reads "bytes=600-", from byte 600 to the end; a fresh start
    // sends "bytes=0-".
    request->SetRequestHeader("Range", "bytes=" + std::to_string(on_disk) + "-");
    request->SetReceiveBufferSize(kReceiveBufferBytes);
    // Dispose reaches the running request through the member, while the local pointer keeps the
    // object alive across the wait.
    m_request = request;
    ++m_passes;
    request->SendWebRequest();
    co_await request;
    if (m_disposed) co_return;  // Dispose freed the handler; the file is kept

    if (request->isNetworkError() || request->isHttpError()) {
      const long code = request->responseCode();
      // The handler's message goes first because it names the cause on the file side; "HTTP 404"
      // and the like are used only when neither side left a text.
      const std::string error = !handler->fileError().empty() ? handler->fileError()
                                : request->error().empty()    ? "HTTP " + std::to_string(code)
                                                              : request->error();
      handler->ErrorDispose();
      request->Dispose();
      m_request.reset();
      // 416 means the server cannot serve the range. ErrorDispose has already deleted the file, so
      // the next pass asks from byte 0. The flag is shared with the over-long case, which allows
      // one restart in all.
      if (code == 416 && !whole_again_used) {
        engine::Log::Warning("patch " + m_version_text + ": range refused; fetching it whole");
        whole_again_used = true;
        continue;
      }
      Fail("download of " + entry.link + " failed: " + error);
      co_return;
    }
    // Closed before fileError is read, since the last flush can still fail.
    handler->Close();
    const std::string file_error = handler->fileError();
    const int64_t now_on_disk = handler->downloadedFileLen();
    request->Dispose();
    m_request.reset();
    if (!file_error.empty()) {
      Fail(file_error);
      co_return;
    }
    // Every pass must lengthen the file, so the loop ends.
    if (now_on_disk <= on_disk) {
      Fail("download of " + entry.link + " added no bytes");
      co_return;
    }
  }
}

void PatchFileDownload::Dispose() {
  if (m_disposed) return;
  // Set before the request is disposed, so that Run, when it resumes, leaves without touching the
  // freed handler. The callbacks are cleared first for the same reason: nothing may reach the
  // owner from here on.
  m_disposed = true;
  onProgress = nullptr;
  onComplete = nullptr;
  if (m_request) {
    // Freeing the handler closes the file and keeps it for a later resume.
    m_request->Dispose();
    m_request.reset();
  }
  // A result already reached is left as it is; only an unfinished download gets this error.
  if (!m_finished) {
    m_finished = true;
    m_error = "download disposed";
  }
}
