// Test helpers that make real 7z and zip archives in memory with the archive library's writer,
// hostile entries included.
//
//   delivery_testing::ArchiveBuilder b;
//   b.File("AssetBundle/ui", "bytes").Dir("LuaFiles").Symlink("evil", "/etc");
//   std::vector<uint8_t> seven_z = b.Build7z();
//   std::vector<uint8_t> zip = b.BuildZip();
#pragma once

#include <locale.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

namespace delivery_testing {

// Collects entries in call order and writes them out only when a Build method runs. Building is
// const, so one builder can produce both formats from the same entries.
class ArchiveBuilder {
 public:
  ArchiveBuilder& File(std::string name, std::string data, int perm = 0644) {
    m_entries.push_back({std::move(name), AE_IFREG, perm, std::move(data), ""});
    return *this;
  }
  ArchiveBuilder& Dir(std::string name) {
    m_entries.push_back({std::move(name), AE_IFDIR, 0755, "", ""});
    return *this;
  }
  ArchiveBuilder& Symlink(std::string name, std::string target) {
    m_entries.push_back({std::move(name), AE_IFLNK, 0777, "", std::move(target)});
    return *this;
  }
  ArchiveBuilder& Hardlink(std::string name, std::string target) {
    // A hard link is stored as a regular file with a target; the trailing flag is what tells it
    // from a symlink when the entry is written.
    m_entries.push_back({std::move(name), AE_IFREG, 0644, "", std::move(target), true});
    return *this;
  }
  ArchiveBuilder& CharDevice(std::string name) {
    m_entries.push_back({std::move(name), AE_IFCHR, 0644, "", ""});
    return *this;
  }
  ArchiveBuilder& Fifo(std::string name) {
    m_entries.push_back({std::move(name), AE_IFIFO, 0644, "", ""});
    return *this;
  }

  // store: no compression (fast to make, large archives).
  std::vector<uint8_t> Build7z(bool store = false) const {
    return Build([store](archive* w) {
      archive_write_set_format_7zip(w);
      if (store) archive_write_set_options(w, "compression=store");
    });
  }
  std::vector<uint8_t> BuildZip() const {
    return Build([](archive* w) { archive_write_set_format_zip(w); });
  }

 private:
  struct Entry {
    std::string name;
    int type;
    int perm;
    std::string data;
    std::string link;
    bool hard = false;
  };

  template <class SetFormat>
  std::vector<uint8_t> Build(SetFormat set_format) const {
    // Names are UTF-8; the writer reads them in this thread's locale.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    // uselocale changes the calling thread only and returns the locale it had, which is put back
    // after the archive is closed. If newlocale failed, the thread keeps its own locale and
    // nothing is restored.
    locale_t previous =
        utf8 != static_cast<locale_t>(0) ? uselocale(utf8) : static_cast<locale_t>(0);
    std::vector<uint8_t> out;
    archive* w = archive_write_new();
    set_format(w);
    archive_write_set_bytes_in_last_block(w, 1);  // no padding after the archive
    // The address of out goes to Append as its client pointer, so out has to stay in place until
    // the archive is closed.
    archive_write_open(w, &out, nullptr, &Append, nullptr);
    for (const Entry& e : m_entries) {
      archive_entry* entry = archive_entry_new();
      archive_entry_set_pathname(entry, e.name.c_str());
      archive_entry_set_filetype(entry, static_cast<unsigned>(e.type));
      archive_entry_set_perm(entry, static_cast<unsigned>(e.perm));
      // A fixed time keeps the entries from depending on when the test runs.
      archive_entry_set_mtime(entry, 1700000000, 0);
      if (!e.link.empty()) {
        if (e.hard)
          archive_entry_set_hardlink(entry, e.link.c_str());
        else
          archive_entry_set_symlink(entry, e.link.c_str());
      }
      if (e.type == AE_IFCHR) archive_entry_set_rdev(entry, 0x0103);
      // The size belongs to the header, so it must be set before the header is written and the
      // data follows.
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
      // Status codes get more negative with severity, so a mere warning passes and only worse
      // results throw.
      if (archive_write_header(w, entry) < ARCHIVE_WARN) {
        // The message belongs to the writer, so it is copied before the writer is freed.
        const std::string error = archive_error_string(w);
        archive_entry_free(entry);
        archive_write_free(w);
        throw std::runtime_error("cannot add " + e.name + ": " + error);
      }
      if (!e.data.empty()) archive_write_data(w, e.data.data(), e.data.size());
      archive_entry_free(entry);
    }
    // Closing writes what the format keeps for the end, such as the zip central directory, so out
    // is a complete archive only after this call.
    archive_write_close(w);
    archive_write_free(w);
    if (utf8 != static_cast<locale_t>(0)) {
      uselocale(previous);
      freelocale(utf8);
    }
    return out;
  }

  // Write callback of the archive library. It takes the whole block and returns its length; a
  // smaller count would mean a partial write and a negative one an error.
  static la_ssize_t Append(archive*, void* client, const void* buffer, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(client);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    out->insert(out->end(), bytes, bytes + length);
    return static_cast<la_ssize_t>(length);
  }

  std::vector<Entry> m_entries;
};

}  // namespace delivery_testing
