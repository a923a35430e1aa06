// MD5 through OpenSSL's digest interface, fed in pieces.
#include "delivery/Md5Digest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>

namespace {

// Hands the file to feed in pieces of 1 MiB: few calls, and the file is never held whole.
template <class Feed>
bool ReadInPieces(const std::string& path, Feed&& feed, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<char> buffer(1 << 20);
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) feed(std::string_view(buffer.data(), n));
  // fread returns 0 both at the end and on an error, so the error flag decides, and it must be
  // read before fclose. Pieces already fed stay in the digest after a failure.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace

struct Md5Digest::Context {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // EVP_MD_CTX_free accepts null, so this also works when the allocation failed and the
  // constructor throws.
  ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5Digest::Md5Digest() : m_context(std::make_unique<Context>()) {
  if (m_context->ctx == nullptr) throw std::runtime_error("MD5 digest cannot be made");
  Reset();
}

Md5Digest::~Md5Digest() = default;

void Md5Digest::Reset() {
  if (EVP_DigestInit_ex(m_context->ctx, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
  m_length = 0;
}

void Md5Digest::Update(std::string_view bytes) {
  if (bytes.empty()) return;
  if (EVP_DigestUpdate(m_context->ctx, bytes.data(), bytes.size()) != 1)
    throw std::runtime_error("MD5 digest failed");
  m_length += static_cast<int64_t>(bytes.size());
}

std::string Md5Digest::HexDigest() const {
  // A copy is finished, so the running digest can take more bytes.
  EVP_MD_CTX* copy = EVP_MD_CTX_new();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool ok = copy != nullptr && EVP_MD_CTX_copy_ex(copy, m_context->ctx) == 1 &&
                  EVP_DigestFinal_ex(copy, digest, &length) == 1;
  // Freed before the check, so a failure does not leak the copy.
  EVP_MD_CTX_free(copy);
  if (!ok) throw std::runtime_error("MD5 digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x3c becomes "3c", and MD5's 16 bytes become 32 digits.
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0xF];
  }
  return text;
}

bool Md5Digest::OfFile(const std::string& path, Md5Digest& digest, std::string& error) {
  digest.Reset();
  return ReadInPieces(path, [&](std::string_view piece) { digest.Update(piece); }, error);
}

// -- BackgroundMd5 ------------------------------------------------------------------------

BackgroundMd5::~BackgroundMd5() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex so the worker cannot miss it between testing its condition and going to
    // sleep. The worker digests at most one more piece and leaves the rest.
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void BackgroundMd5::Push(Piece piece) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_worker.joinable()) m_worker = std::thread([this] { Work(); });
  // The limit is tested before the piece is added, so the total may pass it by one piece, and a
  // piece of any size gets in eventually.
  m_changed.wait(lock, [this] { return m_queued_bytes < kMaxQueuedBytes; });
  m_queued_bytes += piece.bytes.size();
  m_queue.push_back(std::move(piece));
  lock.unlock();
  m_changed.notify_all();
}

void BackgroundMd5::Update(std::string_view bytes) {
  if (bytes.empty()) return;
  m_length += static_cast<int64_t>(bytes.size());
  // Gathered into large pieces: one hand-over per kPieceBytes, not per network read.
  if (m_pending.empty()) m_pending.reserve(kPieceBytes);
  m_pending.append(bytes);
  // The whole buffer goes over, not an exact piece: 700 KiB followed by 600 KiB makes one piece of
  // 1300 KiB.
  if (m_pending.size() >= kPieceBytes) Flush();
}

void BackgroundMd5::Flush() {
  if (m_pending.empty()) return;
  Push(Piece{false, std::move(m_pending)});
  // A buffer the worker is done with, so the next piece costs no fresh pages.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_spare.empty()) {
    m_pending = std::move(m_spare.back());
    m_spare.pop_back();
  } else {
    m_pending = std::string();
  }
}

void BackgroundMd5::Reset() {
  m_length = 0;
  // Bytes not yet handed over belong to the old digest and must not enter the new one.
  m_pending.clear();
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_worker.joinable()) {  // nothing fed yet: no thread needed
    m_queue.clear();
    m_digest.Reset();
    m_failed = false;
    return;
  }
  lock.unlock();
  // The worker may still be digesting earlier pieces, so the reset takes its place in the queue:
  // after them and before whatever is fed next.
  Push(Piece{true, {}});
}

std::string BackgroundMd5::HexDigest() {
  Flush();
  std::unique_lock<std::mutex> lock(m_mutex);
  // An empty queue is not enough, since the worker may have taken the last piece and still be
  // digesting it.
  m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
  if (m_failed) return "";
  return m_digest.HexDigest();
}

bool BackgroundMd5::FeedFile(const std::string& path, std::string& error) {
  Reset();
  return ReadInPieces(path, [this](std::string_view piece) { Update(piece); }, error);
}

void BackgroundMd5::Work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    if (m_queue.empty()) return;  // stopping with nothing left
    Piece piece = std::move(m_queue.front());
    m_queue.pop_front();
    // Set before the lock is released, so HexDigest cannot take the digest for idle while it is in
    // use. Digesting without the lock lets Push queue more meanwhile.
    m_busy = true;
    lock.unlock();
    try {
      if (piece.reset) {
        m_digest.Reset();
        m_failed = false;
      } else {
        m_digest.Update(piece.bytes);
      }
    } catch (const std::exception&) {
      m_failed = true;  // nothing escapes the thread; the digest then matches nothing
    }
    lock.lock();
    m_busy = false;
    // Counted off only once digested, so the limit covers the piece in hand too. This must come
    // before the buffer is cleared, or the size would read 0 and the count would never fall.
    m_queued_bytes -= piece.bytes.size();
    // Keeps at most 8 buffers (8 MiB over 1 MiB), and only those large enough to gather a full
    // piece without growing.
    if (piece.bytes.capacity() >= kPieceBytes && m_spare.size() < kMaxQueuedBytes / kPieceBytes) {
      piece.bytes.clear();
      m_spare.push_back(std::move(piece.bytes));
    }
    // Push waiting for room and HexDigest waiting for idle share this condition variable.
    m_changed.notify_all();
    if (m_stop) return;
  }
}
