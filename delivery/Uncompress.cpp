// Static helpers over the archive library: the 7z probe and extraction, and the zip helpers.
#include "delivery/Uncompress.h"

#include <locale.h>

#include <cctype>
#include <climits>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// -- Archive handles ------------------------------------------------------------------------

struct ReadFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
  void operator()(archive* a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReadFree>;
using Writer = std::unique_ptr<archive, WriteFree>;

enum class Format { k7z, kZip };

// Where an archive comes from: bytes in memory, or a file when from_file is set.
struct Source {
  Format format;
  std::span<const uint8_t> bytes;
  bool from_file;
  std::string path;

  static Source Memory(Format format, std::span<const uint8_t> bytes) {
    return {format, bytes, false, {}};
  }
  static Source File(Format format, std::string path) {
    return {format, {}, true, std::move(path)};
  }
};

// Explanation of the names' locale: libarchive converts entry names to the charset of the
// calling thread's locale. Under the C locale, which the program keeps, every non-ASCII name
// of a 7z archive (stored as UTF-16) fails to convert. Each call therefore switches its own
// thread to C.UTF-8 while it runs (uselocale is per thread, so no other thread sees it), and
// names reach the disk as UTF-8 bytes. Without that locale ASCII names still work.
class ScopedUtf8Names {
 public:
  ScopedUtf8Names() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (m_locale != static_cast<locale_t>(0)) m_previous = uselocale(m_locale);
  }
  ~ScopedUtf8Names() {
    if (m_locale != static_cast<locale_t>(0)) {
      uselocale(m_previous);
      freelocale(m_locale);
    }
  }
  ScopedUtf8Names(const ScopedUtf8Names&) = delete;
  ScopedUtf8Names& operator=(const ScopedUtf8Names&) = delete;

 private:
  locale_t m_locale;
  locale_t m_previous = static_cast<locale_t>(0);
};

std::string ErrorText(archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? text : "unknown error";
}

void LogError(const std::string& text) { engine::Log::Error(text); }

Reader Open(const Source& source, std::string& error) {
  Reader reader(archive_read_new());
  if (!reader) throw std::bad_alloc();
  if (source.format == Format::k7z) {
    archive_read_support_format_7zip(reader.get());
  } else {
    archive_read_support_format_zip(reader.get());
  }
  int r;
  if (source.from_file) {
    r = archive_read_open_filename(reader.get(), source.path.c_str(), 64 * 1024);
  } else {
    static const uint8_t kNothing = 0;  // libarchive wants a pointer even for no bytes
    const void* data = source.bytes.empty() ? &kNothing : source.bytes.data();
    r = archive_read_open_memory(reader.get(), data, source.bytes.size());
  }
  if (r != ARCHIVE_OK) {
    error = ErrorText(reader.get());
    return nullptr;
  }
  return reader;
}

// -- Entry rules ----------------------------------------------------------------------------

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Files are written under this prefix and an entry index beside their place, then renamed
// over it when complete; an entry of that name could be overwritten by a later one.
constexpr std::string_view kTempPrefix = ".ferrule-extract-";

std::string EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname(entry);
  return name != nullptr ? name : "";
}

// Why an entry may not be unpacked, or nullptr when it may. Backslashes count as separators
// too, so a name made on another system cannot climb out either.
const char* RefusalReason(archive_entry* entry) {
  const char* raw = archive_entry_pathname(entry);
  if (raw == nullptr || *raw == '\0') return "no usable name";
  const std::string_view name(raw);
  if (IsSeparator(name[0])) return "absolute name";
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return "absolute name";
  }
  std::string_view last;
  for (size_t start = 0; start <= name.size();) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    last = name.substr(start, end - start);
    if (last == "..") return "parent-folder segment";
    if (last.starts_with(kTempPrefix)) return "name kept for temporary files";
    start = end + 1;
  }
  if (archive_entry_hardlink(entry) != nullptr) return "hard link";
  if (archive_entry_symlink(entry) != nullptr) return "symbolic link";
  switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
      return nullptr;
    case AE_IFREG:
      // A file needs a last segment of its own, else it would take its folder's place.
      return (last.empty() || last == ".") ? "file entry without a file name" : nullptr;
    case AE_IFLNK:
      return "symbolic link";
    default:
      return "device, pipe or socket";
  }
}

bool IsFile(archive_entry* entry) { return archive_entry_filetype(entry) != AE_IFDIR; }

// -- Extraction -----------------------------------------------------------------------------

// Explanation of the disk flags: the entry rules above already keep every name below the
// target, and the target is made canonical, so no symbolic link lies on its own path. Inside
// the target the library then never writes through a link it finds (one that was there
// before): with UNLINK it removes the link itself and makes a real folder or file in its
// place. NODOTDOT catches any ".." that might slip through. Its absolute-name check cannot be
// used: the names it is given are the canonical target followed by the entry name. Owners,
// times, permissions and extended attributes of the archive are not restored: files are 0644
// and folders 0755 (less the umask), which is all the readers of the patch folder need.
constexpr int kDiskFlags =
    ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_UNLINK;

// Removes a temporary file unless kept.
class TempFile {
 public:
  explicit TempFile(std::string path) : m_path(std::move(path)) {}
  ~TempFile() {
    if (m_path.empty()) return;
    std::error_code ec;
    fs::remove(m_path, ec);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  void Keep() { m_path.clear(); }

 private:
  std::string m_path;
};

std::string TooLargeText(uint64_t cap) {
  return "archive unreadable: it unpacks to more than " + std::to_string(cap) + " bytes";
}

// Every entry is checked before anything is written, so a refused or unreadable archive
// changes nothing on disk. The headers alone are read: skipping an entry's data costs little.
int32_t CheckAll(const Source& source, uint64_t cap, std::stop_token stop) {
  std::string error;
  Reader reader = Open(source, error);
  if (!reader) {
    LogError("archive unreadable: " + error);
    return Uncompress::kUnreadable;
  }
  archive_entry* entry = nullptr;
  uint64_t declared = 0;
  for (;;) {
    if (stop.stop_requested()) return Uncompress::kStopped;
    const int r = archive_read_next_header(reader.get(), &entry);
    if (r == ARCHIVE_EOF) return Uncompress::kSuccess;
    if (r != ARCHIVE_OK) {
      LogError("archive unreadable: " + ErrorText(reader.get()));
      return Uncompress::kUnreadable;
    }
    if (const char* why = RefusalReason(entry)) {
      LogError("archive entry refused (" + std::string(why) + "): \"" + EntryName(entry) + "\"");
      return Uncompress::kRefusedEntry;
    }
    // The sizes the headers declare; the writing pass counts the real bytes again.
    if (IsFile(entry) && archive_entry_size_is_set(entry) != 0 && archive_entry_size(entry) > 0) {
      declared += static_cast<uint64_t>(archive_entry_size(entry));
      if (declared > cap) {
        LogError(TooLargeText(cap));
        return Uncompress::kUnreadable;
      }
    }
    if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) {
      LogError("archive unreadable: " + ErrorText(reader.get()));
      return Uncompress::kUnreadable;
    }
  }
}

// Copies the current entry's data; any warning of the reader (a bad checksum among them)
// counts as damage.
int32_t CopyData(archive* reader, archive* writer, const std::string& name, uint64_t cap,
                 uint64_t& written, std::stop_token stop) {
  for (;;) {
    if (stop.stop_requested()) return Uncompress::kStopped;
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    const int r = archive_read_data_block(reader, &block, &size, &offset);
    if (r == ARCHIVE_EOF) return Uncompress::kSuccess;
    if (r != ARCHIVE_OK) {
      LogError("archive entry damaged: \"" + name + "\": " + ErrorText(reader));
      return Uncompress::kUnreadable;
    }
    if (size > cap - written) {
      LogError(TooLargeText(cap));
      return Uncompress::kUnreadable;
    }
    written += size;
    if (archive_write_data_block(writer, block, size, offset) != ARCHIVE_OK) {
      LogError("cannot write \"" + name + "\": " + ErrorText(writer));
      return Uncompress::kWriteFailed;
    }
  }
}

// Complete files wait under their temporary names until the whole archive is written, so a
// failure anywhere (damage, the size cap, a full disk) removes everything this call wrote
// and leaves every file that was there before as it was.
int32_t ExtractChecked(const Source& source, const std::string& root, uint64_t cap,
                       std::atomic<int32_t>* done, std::stop_token stop) {
  std::string error;
  Reader reader = Open(source, error);
  if (!reader) {
    LogError("archive unreadable: " + error);
    return Uncompress::kUnreadable;
  }
  Writer writer(archive_write_disk_new());
  if (!writer) throw std::bad_alloc();
  archive_write_disk_set_options(writer.get(), kDiskFlags);

  int32_t files = 0;
  uint64_t written = 0;
  std::vector<std::string> made_folders;  // removed again (when empty) after a failure
  bool finished = false;
  struct FolderUndo {
    std::vector<std::string>& folders;
    const bool& finished;
    ~FolderUndo() {
      if (finished) return;
      std::error_code ec;
      for (auto it = folders.rbegin(); it != folders.rend(); ++it) fs::remove(*it, ec);
    }
  } folder_undo{made_folders, finished};
  // Declared after the folders: the files go first, so the folders are empty by then.
  struct Pending {
    std::unique_ptr<TempFile> temp;
    std::string temp_path;
    std::string target;
    std::string name;
  };
  std::vector<Pending> pending;
  archive_entry* entry = nullptr;
  for (int index = 0;; ++index) {
    if (stop.stop_requested()) return Uncompress::kStopped;
    const int r = archive_read_next_header(reader.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) {
      LogError("archive unreadable: " + ErrorText(reader.get()));
      return Uncompress::kUnreadable;
    }
    // Checked again: a file source may have changed since the first pass.
    if (const char* why = RefusalReason(entry)) {
      LogError("archive entry refused (" + std::string(why) + "): \"" + EntryName(entry) + "\"");
      return Uncompress::kRefusedEntry;
    }
    const std::string name = EntryName(entry);
    const std::string target = root + "/" + name;
    if (!IsFile(entry)) {
      std::error_code exists_ec;
      if (!fs::exists(target, exists_ec)) made_folders.push_back(target);
      archive_entry_copy_pathname(entry, target.c_str());
      archive_entry_set_perm(entry, 0755);
      if (archive_write_header(writer.get(), entry) != ARCHIVE_OK ||
          archive_write_finish_entry(writer.get()) != ARCHIVE_OK) {
        LogError("cannot make the folder \"" + name + "\": " + ErrorText(writer.get()));
        return Uncompress::kWriteFailed;
      }
      continue;
    }
    const std::string temp =
        (fs::path(target).parent_path() / (std::string(kTempPrefix) + std::to_string(index)))
            .string();
    pending.push_back({std::make_unique<TempFile>(temp), temp, target, name});
    archive_entry_copy_pathname(entry, temp.c_str());
    archive_entry_set_perm(entry, 0644);
    if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) {
      LogError("cannot write \"" + name + "\": " + ErrorText(writer.get()));
      return Uncompress::kWriteFailed;
    }
    if (const int32_t copied = CopyData(reader.get(), writer.get(), name, cap, written, stop);
        copied != Uncompress::kSuccess) {
      return copied;
    }
    if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK) {
      LogError("cannot write \"" + name + "\": " + ErrorText(writer.get()));
      return Uncompress::kWriteFailed;
    }
    if (files < INT32_MAX) ++files;
    if (done != nullptr) done->store(files, std::memory_order_relaxed);
  }
  if (archive_write_close(writer.get()) != ARCHIVE_OK) {
    LogError("cannot finish writing into \"" + root + "\": " + ErrorText(writer.get()));
    return Uncompress::kWriteFailed;
  }
  finished = true;
  for (Pending& file : pending) {
    // rename replaces a link at the target itself and never follows it.
    std::error_code ec;
    fs::rename(file.temp_path, file.target, ec);
    if (ec) {
      LogError("cannot write \"" + file.name + "\": " + ec.message());
      return Uncompress::kWriteFailed;
    }
    file.temp->Keep();
  }
  return Uncompress::kSuccess;
}

int32_t Extract(const Source& source, const std::string& out_path, uint64_t cap,
                std::atomic<int32_t>* done, std::stop_token stop) {
  try {
    ScopedUtf8Names utf8_names;
    std::error_code ec;
    fs::create_directories(out_path, ec);
    const fs::path root = ec ? fs::path() : fs::canonical(out_path, ec);
    if (ec || !fs::is_directory(root)) {
      LogError("cannot make the folder \"" + out_path +
               "\": " + (ec ? ec.message() : std::string("not a folder")));
      return Uncompress::kWriteFailed;
    }
    int32_t result = CheckAll(source, cap, stop);
    if (result == Uncompress::kSuccess) result = ExtractChecked(source, root.string(), cap, done, stop);
    if (result == Uncompress::kStopped) {
      engine::Log::Warning("extraction into \"" + out_path + "\" stopped before the end");
    }
    return result;
  } catch (const std::exception& e) {
    LogError("extraction into \"" + out_path + "\" failed: " + e.what());
    return Uncompress::kFailed;
  }
}

}  // namespace

// -- 7z -------------------------------------------------------------------------------------

int32_t Uncompress::getTotalFilesNum(std::span<const uint8_t> FileBuffer) {
  try {
    ScopedUtf8Names utf8_names;
    std::string error;
    Reader reader = Open(Source::Memory(Format::k7z, FileBuffer), error);
    if (!reader) return kUnreadable;
    int32_t files = 0;
    archive_entry* entry = nullptr;
    for (;;) {
      const int r = archive_read_next_header(reader.get(), &entry);
      if (r == ARCHIVE_EOF) return files;
      if (r != ARCHIVE_OK) return kUnreadable;
      if (IsFile(entry) && files < INT32_MAX) ++files;
    }
  } catch (const std::exception&) {
    return kUnreadable;
  }
}

int32_t Uncompress::Decompress7zBuffer(std::span<const uint8_t> buffer, const std::string& outPath,
                                       std::atomic<int32_t>* decompressedFileNum,
                                       std::stop_token stop, uint64_t unpackedCap) {
  return Extract(Source::Memory(Format::k7z, buffer), outPath, unpackedCap, decompressedFileNum, stop);
}

// -- zip ------------------------------------------------------------------------------------

int32_t Uncompress::DoDecompression(const std::string& zipFile, const std::string& outPath,
                                    uint64_t unpackedCap) {
  const int32_t result = Extract(Source::File(Format::kZip, zipFile), outPath, unpackedCap, nullptr, {});
  engine::Log::Debug("decompress: " + std::to_string(result));
  return result;
}

int32_t Uncompress::DecompressBuffer(std::span<const uint8_t> zipFileBuffer,
                                     const std::string& outPath, uint64_t unpackedCap) {
  const int32_t result =
      Extract(Source::Memory(Format::kZip, zipFileBuffer), outPath, unpackedCap, nullptr, {});
  engine::Log::Debug("decompress: " + std::to_string(result));
  return result;
}
