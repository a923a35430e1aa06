// An MD5 digest fed piece by piece, so a patch archive is checked as it arrives instead of
// being read again once complete.
//
//   Md5Digest md5;
//   md5.Update(piece_one);
//   md5.Update(piece_two);
//   md5.HexDigest();                     // 32 lowercase hexadecimal digits; more may follow
//   Md5Digest::OfFile(path, md5, error); // a file's bytes, read in large pieces
//
//   BackgroundMd5 running;               // the same on a thread of its own, so a download
//   running.Update(piece);               // and its digest run side by side
//   running.HexDigest();                 // waits for the pieces queued so far
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class Md5Digest {
 public:
  Md5Digest();
  ~Md5Digest();
  Md5Digest(const Md5Digest&) = delete;
  Md5Digest& operator=(const Md5Digest&) = delete;

  void Update(std::string_view bytes);
  // The digest of everything fed so far; feeding may go on afterwards.
  std::string HexDigest() const;
  // Back to the digest of nothing.
  void Reset();
  // Bytes fed since the last Reset.
  int64_t length() const { return m_length; }

  // Feeds the whole file at path into digest (after a Reset); false with error set when it
  // cannot be read.
  static bool OfFile(const std::string& path, Md5Digest& digest, std::string& error);

 private:
  struct Context;
  std::unique_ptr<Context> m_context;
  int64_t m_length = 0;
};

// An Md5Digest fed on a worker thread: Update copies the piece into a queue and returns.
// At most kMaxQueuedBytes wait at a time (Update then waits for the worker), so a download
// faster than the digest never holds the archive in memory. The worker starts with the first
// piece and is joined by the destructor. One feeding thread (the main thread).
class BackgroundMd5 {
 public:
  static constexpr std::size_t kMaxQueuedBytes = 8u << 20;
  static constexpr std::size_t kPieceBytes = 1u << 20;

  BackgroundMd5() = default;
  ~BackgroundMd5();
  BackgroundMd5(const BackgroundMd5&) = delete;
  BackgroundMd5& operator=(const BackgroundMd5&) = delete;

  void Update(std::string_view bytes);
  void Reset();
  // The digest of everything fed so far, once the worker has taken it all.
  std::string HexDigest();
  // Bytes fed since the last Reset.
  int64_t length() const { return m_length; }
  // Reset, then the whole file at path; false with error set when it cannot be read.
  bool FeedFile(const std::string& path, std::string& error);

 private:
  struct Piece {
    bool reset = false;
    std::string bytes;
  };
  void Push(Piece piece);
  void Flush();  // hands the gathered bytes to the worker
  void Work();

  int64_t m_length = 0;  // feeding thread only
  std::string m_pending;  // feeding thread only: bytes not yet handed over
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Piece> m_queue;
  std::vector<std::string> m_spare;  // buffers of digested pieces, for the next ones
  std::size_t m_queued_bytes = 0;
  bool m_busy = false;  // the worker holds a piece
  bool m_stop = false;
  bool m_failed = false;  // the digest failed since the last Reset
  Md5Digest m_digest;   // the worker's while it runs; read under the mutex when idle
  std::thread m_worker;
};
