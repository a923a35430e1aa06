// Ogg Vorbis decoding over vorbisfile's callbacks, reading from a memory buffer.
#include "engine/audio/OggVorbisFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

// The read position over the caller's bytes, for vorbisfile's callbacks.
struct MemoryReader {
  // Only a view: the caller's buffer must outlive the reader and the decoder that reads through
  // it.
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

// Works like fread: copies whole items only and returns how many, 0 at the end. With 10 bytes
// left, a size of 4 and a count of 5, it copies 2 items (8 bytes) and leaves 2 bytes unread.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  // A zero size would divide by zero below.
  if (size == 0) return 0;
  // Cannot wrap around, because reads and seeks both keep pos within the buffer.
  const std::size_t left = r->bytes.size() - r->pos;
  const std::size_t items = std::min(count, left / size);
  std::memcpy(out, r->bytes.data() + r->pos, items * size);
  r->pos += items * size;
  return items;
}

// Works like fseek: 0 on success, -1 on failure, and a refused seek leaves the position where it
// was.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r->pos);
  else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r->bytes.size());
  else if (whence != SEEK_SET) return -1;
  const ogg_int64_t to = base + offset;
  // The end itself is a valid target; vorbisfile seeks there to learn the file's length.
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->pos = static_cast<std::size_t>(to);
  return 0;
}

// The cast to long loses nothing, since CheckPages has already limited the buffer to INT_MAX / 2
// bytes.
long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryReader*>(source)->pos);
}

// vorbisfile reads a file that stops mid-page or before its last page as if it ended there,
// so the page structure is walked first: every byte must belong to a whole page with a good
// checksum, and the last page must close its stream.
std::string CheckPages(std::span<const std::uint8_t> bytes) {
  // libogg counts its buffer in int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX / 2)) return "Ogg: the file is too large to read";
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  // The whole file goes in as one block, so a later "needs more data" from libogg can only mean
  // that no further whole page exists.
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::string error;
  if (buffer == nullptr) {
    error = "Ogg: the file is too large to read";
  } else {
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_page page;
    int pages = 0;
    bool last_closes = false;
    for (;;) {
      // Gives 1 for a whole page with a matching checksum, 0 when the remaining bytes hold no
      // complete page, and a negative value when bytes had to be skipped to find one.
      const int got = ogg_sync_pageout(&sync, &page);
      if (got == 0) break;
      if (got < 0) {
        error = "Ogg: the data is corrupt (a page with a bad checksum or bytes between pages)";
        break;
      }
      ++pages;
      // Overwritten for each page, so after the loop it speaks for the last page alone; in a
      // chained file the earlier links' closing pages don't count.
      last_closes = ogg_page_eos(&page) != 0;
    }
    if (error.empty()) {
      // Bytes handed in but not given back as pages are an unfinished page. This is tested before
      // the page count so that a file cut inside its first page is called truncated, not empty.
      if (sync.fill > sync.returned)
        error = "Ogg: the file is truncated (it stops inside a page)";
      else if (pages == 0)
        error = "Ogg: no pages in the file";
      else if (!last_closes)
        error = "Ogg: the file is truncated (its last page does not end the stream)";
    }
  }
  ogg_sync_clear(&sync);
  return error;
}

std::string OpenError(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "Ogg: the stream is not Vorbis audio";
    case OV_EVERSION: return "Ogg: unsupported Vorbis version";
    case OV_EBADHEADER: return "Ogg: the Vorbis headers are corrupt";
    case OV_EREAD: return "Ogg: the file could not be read";
    default: return "Ogg: the file cannot be opened (error " + std::to_string(code) + ")";
  }
}

}  // namespace

// The size test comes first so that memcmp never reads past a shorter buffer.
bool OggVorbisFile::LooksLikeOgg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<OggVorbisFile> OggVorbisFile::Decode(std::span<const std::uint8_t> bytes,
                                                   std::string& error, std::size_t maxFloats) {
  if (!LooksLikeOgg(bytes)) {
    error = "Ogg: not an Ogg file";
    return std::nullopt;
  }
  // Also empties any text the caller's string held from an earlier call, which the checks below
  // rely on.
  error = CheckPages(bytes);
  if (!error.empty()) return std::nullopt;

  // vorbisfile keeps a pointer to this reader until ov_clear, so it has to live as long as vf.
  MemoryReader reader{bytes, 0};
  // There is no close callback, as the bytes stay the caller's.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vf;
  const int opened = ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks);
  if (opened != 0) {
    // A failed open leaves nothing to clear.
    error = OpenError(opened);
    return std::nullopt;
  }

  OggVorbisFile out;
  // From here on a failure sets error and falls through to ov_clear instead of returning, so the
  // decoder's memory is released on each path. This first format is what each decoded block is
  // compared with.
  const vorbis_info* info = ov_info(&vf, -1);
  if (info == nullptr) {
    error = "Ogg: the Vorbis stream has no header";
  } else if (info->channels < 1 || info->channels > kMaxAudioChannels) {
    error = "Ogg: bad channel count " + std::to_string(info->channels);
  } else if (info->rate < 1 || info->rate > kMaxAudioFrequency) {
    error = "Ogg: bad sample rate " + std::to_string(info->rate);
  } else {
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    // The claimed length is a hint for the buffer (and an early refusal); the decoded
    // count is what the clip gets.
    const std::size_t frame_cap = std::min<std::size_t>(
        maxFloats / static_cast<std::size_t>(out.channels), static_cast<std::size_t>(INT_MAX));
    const ogg_int64_t claimed = ov_pcm_total(&vf, -1);
    // The sign is tested first because ov_pcm_total reports failure as a negative number, which
    // would turn huge as unsigned. The cap is in whole frames: 7999 floats in 2 channels allow
    // 3999.
    if (claimed > 0 && static_cast<std::uint64_t>(claimed) > frame_cap) {
      error = "Ogg: " + std::to_string(claimed) + " samples of " + std::to_string(out.channels) +
              " channels pass the clip size limit";
    } else {
      if (claimed > 0)
        out.samples.reserve(static_cast<std::size_t>(claimed) * static_cast<std::size_t>(out.channels));
      std::size_t frames = 0;
      int section = 0;
      // Opening a chained file leaves the reader in its last link; start over.
      if (ov_raw_seek(&vf, 0) != 0) error = "Ogg: the file cannot be read from its start";
      while (error.empty()) {
        float** pcm = nullptr;
        // The 4096 and the result count frames, not floats. pcm points to one array per channel,
        // owned by the decoder and valid only until the next read.
        const long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
          error = got == OV_HOLE ? "Ogg: the data is corrupt (a gap in the stream)"
                                 : "Ogg: the data is corrupt (a bad Vorbis packet)";
          break;
        }
        // Must come before the samples are touched: a link with fewer channels would have pcm
        // indexed past its arrays.
        const vorbis_info* link = ov_info(&vf, section);
        if (link == nullptr || link->channels != out.channels || link->rate != out.frequency) {
          error = "Ogg: the stream's links differ in channels or sample rate";
          break;
        }
        // Checked before the block is stored, so the cap holds even when the claimed length was
        // missing or too low.
        if (frames + static_cast<std::size_t>(got) > frame_cap) {
          error = "Ogg: the decoded samples pass the clip size limit";
          break;
        }
        // Turns per-channel arrays into interleaved order, for stereo L0 R0 L1 R1. Lossy decoding
        // can overshoot full scale, hence the clamp.
        for (long i = 0; i < got; ++i)
          for (int c = 0; c < out.channels; ++c) out.samples.push_back(std::clamp(pcm[c][i], -1.0f, 1.0f));
        frames += static_cast<std::size_t>(got);
      }
      if (error.empty() && frames == 0) error = "Ogg: the stream holds no samples";
      // Fits in an int, because the frame cap is at most INT_MAX.
      out.frames = static_cast<int>(frames);
    }
  }
  ov_clear(&vf);
  if (!error.empty()) return std::nullopt;
  return out;
}

}  // namespace engine
