// The sample's built content: install folder with installer archives, the sample patch.
#include "app/SampleContent.h"

#include <locale.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include "app/BundleCommand.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderData.h"

namespace ferrule {

namespace fs = std::filesystem;

namespace {

// An empty file counts as read: copying no characters sets the fail bit on text, not on in. When
// the file can't be opened, out keeps its old content.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return static_cast<bool>(in) || in.eof();
}

// Replaces an existing file, but the folder must be there already, as a stream creates none.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Every regular file below root as (relative name with '/', bytes), in name order.
bool CollectFiles(const fs::path& root, std::vector<std::pair<std::string, std::string>>& out,
                  std::string& error) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  // An error also ends the loop above, so it is tested here, before a partial listing could pass
  // for a whole one.
  if (ec) {
    error = "cannot list " + root.string() + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified, so sorting fixes the order of the archive entries. Paths
  // compare part by part: "a/z" comes before "a.txt", though as plain strings it would come after.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string bytes;
    if (!ReadFile(file, bytes)) {
      error = "cannot read " + file.string();
      return false;
    }
    // For root "p" the file "p/demo/x.bin" gets the name "demo/x.bin".
    out.emplace_back(file.lexically_relative(root).generic_string(), std::move(bytes));
  }
  return true;
}

// The write callback of libarchive: client is the string given to archive_write_open, and
// returning the full length reports that all bytes were taken.
la_ssize_t Append(archive*, void* client, const void* buffer, size_t length) {
  static_cast<std::string*>(client)->append(static_cast<const char*>(buffer), length);
  return static_cast<la_ssize_t>(length);
}

// Pseudo-random bytes that do not compress, the same on every run.
std::string Filler(std::size_t count) {
  std::string out(count, '\0');
  // The state must not start at zero, because shifts and xors would keep it there and every byte
  // would be the same.
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  for (char& c : out) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // Shifting by 56 leaves the top 8 of the 64 bits.
    c = static_cast<char>(x >> 56);
  }
  return out;
}

}  // namespace

// Packs in memory and throws std::runtime_error when an entry can't be added; both callers below
// turn that into their error text.
std::string SampleContent::Pack7z(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Names are UTF-8; the writer reads them in this thread's locale.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  // Only the calling thread's locale changes. If the UTF-8 locale can't be made, the current one
  // stays and there is nothing to restore at the end.
  locale_t previous = utf8 != static_cast<locale_t>(0) ? uselocale(utf8) : static_cast<locale_t>(0);
  std::string out;
  archive* w = archive_write_new();
  archive_write_set_format_7zip(w);
  // A last block of 1 byte means no padding after the archive's end.
  archive_write_set_bytes_in_last_block(w, 1);
  archive_write_open(w, &out, nullptr, &Append, nullptr);
  std::string error;
  for (const auto& [name, bytes] : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // Time and mode are constants, so those of the source files don't alter the archive or its
    // MD5.
    archive_entry_set_mtime(entry, 1700000000, 0);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    // The codes of libarchive are negative and fall with severity, so a mere warning still lets
    // the entry's data be written.
    if (archive_write_header(w, entry) < ARCHIVE_WARN) {
      error = "cannot add " + name + ": " + archive_error_string(w);
    } else if (!bytes.empty()) {
      archive_write_data(w, bytes.data(), bytes.size());
    }
    archive_entry_free(entry);
    if (!error.empty()) break;
  }
  // Closing writes the rest of the archive through Append, so out is complete only after this and
  // must outlive the writer.
  archive_write_close(w);
  archive_write_free(w);
  if (utf8 != static_cast<locale_t>(0)) {
    // The thread has to leave the locale before it is freed.
    uselocale(previous);
    freelocale(utf8);
  }
  // Thrown only now, so the writer is freed and the locale restored on failure too.
  if (!error.empty()) throw std::runtime_error(error);
  return out;
}

std::string SampleContent::Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, in lower case: the byte 0x3F becomes "3f", and the 16 bytes of an MD5 give
    // 32 characters.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

bool SampleContent::MakeInstall(const std::string& sample_dir, const std::string& work_dir,
                                const std::string& install_dir, std::string& error) {
  const fs::path sample = sample_dir;
  const fs::path install = install_dir;
  std::error_code ec;
  if (!fs::is_directory(sample / "Data") || !fs::is_directory(sample / "AssetSources")) {
    error = sample_dir + " is not a sample folder (it needs Data/ and AssetSources/)";
    return false;
  }
  // An existing folder is refused rather than merged into. That includes one left half made by a
  // failed call, which the caller must remove before trying again.
  if (fs::exists(install)) {
    error = install_dir + " exists already";
    return false;
  }
  // This creates the install folder as well, which the copy on the next line needs.
  fs::create_directories(install / "StreamingAssets", ec);
  if (!ec) fs::copy(sample / "Data", install / "Data", fs::copy_options::recursive, ec);
  if (ec) {
    error = "cannot copy the sample's data to " + install_dir + ": " + ec.message();
    return false;
  }
  // The transition shaders' packaged data, made by the engine rather than kept in the sample.
  if (!engine::ShaderData::WriteAll((install / "Data" / "Resources" / "ShaderData").string(), error)) return false;

  // The bundles, made afresh by the bundle builder, become the installer's archive parts.
  const fs::path built = fs::path(work_dir) / "installer";
  // CollectFiles takes whatever lies in the folder, so bundles of an earlier build would otherwise
  // be packed again.
  fs::remove_all(built, ec);
  PrepareBundleBuild();
  error = engine::BundleBuilder::Build((sample / "AssetSources").string(), built.string());
  if (!error.empty()) {
    error = "bundle build: " + error;
    return false;
  }
  std::vector<std::pair<std::string, std::string>> bundles;
  if (!CollectFiles(built / "AssetBundle", bundles, error)) return false;
  // The names are relative to the AssetBundle folder, so the prefix is put back: "ui/a" becomes
  // "AssetBundle/ui/a".
  for (auto& entry : bundles) entry.first = "AssetBundle/" + entry.first;
  std::vector<std::pair<std::string, std::string>> lists;
  for (const char* name : {"assetlist.txt", "atlaslist.txt"}) {
    std::string bytes;
    if (!ReadFile(built / name, bytes)) {
      error = "bundle build wrote no " + std::string(name);
      return false;
    }
    lists.emplace_back(name, std::move(bytes));
  }
  // No loose sprites in the sample, but the sprite layer reads the list.
  lists.emplace_back("pnglist.txt", "");
  const fs::path streaming = install / "StreamingAssets";
  try {
    // The first failed write skips the others, so the config file is written only after both
    // archives.
    if (!WriteFile(streaming / "assets1.7z", Pack7z(bundles)) ||
        !WriteFile(streaming / "assets2.7z", Pack7z(lists)) ||
        !WriteFile(streaming / "compress_file_config.txt", "2\n")) {
      error = "cannot write the installer archives to " + streaming.string();
      return false;
    }
  } catch (const std::exception& e) {
    error = std::string("installer archive: ") + e.what();
    return false;
  }
  return true;
}

std::optional<SampleVersionServer::Patch> SampleContent::MakePatch(const std::string& patch_dir,
                                                                   std::int32_t version,
                                                                   std::size_t filler_bytes,
                                                                   std::string& error) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (!fs::is_directory(patch_dir)) {
    error = "no patch sources in " + patch_dir;
    return std::nullopt;
  }
  if (!CollectFiles(patch_dir, entries, error)) return std::nullopt;
  // Added after the sorted files, so it is the last entry; a count of 0 adds none.
  if (filler_bytes > 0) entries.emplace_back("demo/filler.bin", Filler(filler_bytes));
  SampleVersionServer::Patch patch;
  patch.fileName = "sample_" + std::to_string(version) + ".7z";
  patch.version = version;
  try {
    patch.bytes = Pack7z(entries);
  } catch (const std::exception& e) {
    error = std::string("patch archive: ") + e.what();
    return std::nullopt;
  }
  // The sum covers the finished archive, not the files in it, so it has to come after packing.
  patch.md5 = Md5Hex(patch.bytes);
  return patch;
}

// Changes the named settings in place and keeps all other lines in their order. The whole new text
// is built before the file is opened for writing, so a failed read leaves it untouched.
bool SampleContent::WriteSettings(const std::string& install_dir,
                                  const std::map<std::string, std::string>& values, std::string& error) {
  const fs::path path = fs::path(install_dir) / kSettingsFile;
  std::string text;
  if (!ReadFile(path, text)) {
    error = "cannot read the settings file " + path.string();
    return false;
  }
  // Keys leave this copy as their lines are found; those remaining have no line yet and are
  // appended in key order.
  std::map<std::string, std::string> pending = values;
  std::istringstream in(text);
  std::string out;
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) {
      std::string key = line.substr(0, eq);
      // Blanks around the name are cut: "  port = 80" gives "port". A commented line such as "#
      // port = 80" gives "# port", which doesn't match the key "port".
      key.erase(0, key.find_first_not_of(" \t"));
      key.erase(key.find_last_not_of(" \t") + 1);
      auto it = pending.find(key);
      if (it != pending.end()) {
        line = key + " = \"" + it->second + "\"";
        // Only the first line with a key is replaced; a later one with the same key stays as it
        // is.
        pending.erase(it);
      }
    }
    // Each line gets its newline back, even a last one that had none, so the appended settings
    // start on lines of their own.
    out += line + "\n";
  }
  for (const auto& [key, value] : pending) out += key + " = \"" + value + "\"\n";
  if (!WriteFile(path, out)) {
    error = "cannot write the settings file " + path.string();
    return false;
  }
  return true;
}

}  // namespace ferrule
