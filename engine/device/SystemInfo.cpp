// Device facts and the stored unique id.
#include "engine/device/SystemInfo.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// -- State ---------------------------------------------------------------------------------

std::string DefaultOperatingSystem() {
  // The struct starts zeroed, and a failed uname falls back to a bare name, so the result is never
  // empty.
  utsname names{};
  if (::uname(&names) != 0) return "Linux";
  return std::string(names.sysname) + " " + names.release;
}

// The member initialisers are the defaults in force at start and again after ResetForTests, which
// assigns a fresh Facts.
struct Facts {
  std::string os = DefaultOperatingSystem();
  std::string model = "Desktop";
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  SystemLanguage language = SystemLanguage::English;
  // Empty means no override, so an empty id cannot itself be forced.
  std::string id_override;
  // The id read or made for id_folder; empty until first use.
  std::string id;
  // The folder that id belongs to; a different persistent folder makes the cached id stale.
  std::string id_folder;
};

// One mutex covers the whole Facts object. As a local static it is built on first use, so it works
// even when called during static initialisation.
std::mutex& FactsMutex() {
  static std::mutex mutex;
  return mutex;
}

// Callers hold FactsMutex for as long as they use the reference.
Facts& TheFacts() {
  static Facts facts;
  return facts;
}

// -- The id file ---------------------------------------------------------------------------

// Anything longer is not an id file of ours, whatever it holds.
constexpr size_t kMaxIdFileSize = 256;

std::string NewId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  while (id.size() < SystemInfo::kUniqueIdLength) {
    // Each 32-bit draw gives eight digits, lowest four bits first, so 0x1234abcd becomes
    // "dcba4321" and four draws fill the 32 digits.
    uint32_t bits = device();
    for (int i = 0; i < 8 && id.size() < SystemInfo::kUniqueIdLength; ++i, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

// Lower case only, the form NewId writes; an upper-case id counts as damaged.
bool IsId(std::string_view text) {
  if (text.size() != SystemInfo::kUniqueIdLength) return false;
  for (char ch : text)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  return true;
}

// Missing is the normal first run and brings no warning, while Damaged does. Both lead to a new
// id.
enum class ReadResult { Missing, Damaged, Ok };

// The id in the file; a trailing line end or spaces are allowed.
ReadResult ReadIdFile(const std::string& path, std::string& id) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Only a file that does not exist is Missing; one that cannot be opened, for lack of permission
  // for instance, is reported as Damaged.
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Damaged;
  struct stat info {};
  // Opening a directory for reading succeeds, so the regular-file test is what turns it away.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kMaxIdFileSize)) {
    ::close(fd);
    return ReadResult::Damaged;
  }
  // The fixed buffer bounds the read even if the file grows after the size check.
  char buf[kMaxIdFileSize + 1];
  size_t got = 0;
  while (got < sizeof buf) {
    const ssize_t n = ::read(fd, buf + got, sizeof buf - got);
    // A read interrupted by a signal is tried again; any other error ends the loop like the end of
    // the file, and IsId then judges what arrived.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // A view into buf, trimmed without copying: 32 digits and "\r\n" shrink from 34 characters to
  // 32. The id is copied out before buf goes away.
  std::string_view text(buf, got);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  if (!IsId(text)) return ReadResult::Damaged;
  id.assign(text);
  return ReadResult::Ok;
}

// The id for folder, read or made; warning gets what went wrong, if anything.
std::string LoadOrCreateId(const std::string& folder, std::string& warning) {
  // Without this check the path would become "/deviceUniqueId", in the root of the file system.
  if (folder.empty()) {
    warning = "no persistent data folder is configured; the device id lasts for this run only";
    return NewId();
  }
  const std::string path = folder + "/" + SystemInfo::kUniqueIdFile;
  std::string id;
  const ReadResult read = ReadIdFile(path, id);
  if (read == ReadResult::Ok) return id;
  if (read == ReadResult::Damaged) warning = "device id file " + path + " is damaged; a new id replaces it";
  id = NewId();
  std::string error;
  if (!WriteFileAtomically(path, id + "\n", error)) {
    // A damaged file that also cannot be replaced gives one warning with both parts, joined by ";
    // ".
    if (!warning.empty()) warning += "; ";
    warning += "device id not stored (" + error + "); it lasts for this run only";
  }
  return id;
}

}  // namespace

// -- Facts ---------------------------------------------------------------------------------

std::string SystemInfo::deviceUniqueIdentifier() {
  // Filled under the lock but logged after it is released, so log code that asks for a device fact
  // cannot deadlock on this non-recursive mutex.
  std::string warning;
  std::string id;
  {
    std::lock_guard lock(FactsMutex());
    Facts& f = TheFacts();
    // The override wins before the folder is looked at, so no id file is read or made while it is
    // set.
    if (!f.id_override.empty()) return f.id_override;
    const std::string& folder = Application::persistentDataPath();
    // The empty-id test is needed too: with no folder configured, id_folder already equals it on
    // the first call. Once an id is cached, a failed store is not tried again for the same folder.
    if (f.id.empty() || f.id_folder != folder) {
      f.id = LoadOrCreateId(folder, warning);
      f.id_folder = folder;
    }
    id = f.id;
  }
  if (!warning.empty()) Log::Warning(warning);
  return id;
}

void SystemInfo::set_deviceUniqueIdentifier(std::string id) {
  std::lock_guard lock(FactsMutex());
  // The cached id stays, so clearing the override brings it back without reading the file again.
  TheFacts().id_override = std::move(id);
}

std::string SystemInfo::operatingSystem() {
  std::lock_guard lock(FactsMutex());
  // The returned copy is made before the lock is released, so a setter on another thread cannot
  // change it midway.
  return TheFacts().os;
}

void SystemInfo::set_operatingSystem(std::string text) {
  std::lock_guard lock(FactsMutex());
  TheFacts().os = std::move(text);
}

std::string SystemInfo::deviceModel() {
  std::lock_guard lock(FactsMutex());
  return TheFacts().model;
}

void SystemInfo::set_deviceModel(std::string model) {
  std::lock_guard lock(FactsMutex());
  TheFacts().model = std::move(model);
}

NetworkReachability SystemInfo::internetReachability() {
  std::lock_guard lock(FactsMutex());
  return TheFacts().reachability;
}

void SystemInfo::set_internetReachability(NetworkReachability reachability) {
  std::lock_guard lock(FactsMutex());
  TheFacts().reachability = reachability;
}

SystemLanguage SystemInfo::systemLanguage() {
  std::lock_guard lock(FactsMutex());
  return TheFacts().language;
}

void SystemInfo::set_systemLanguage(SystemLanguage language) {
  std::lock_guard lock(FactsMutex());
  TheFacts().language = language;
}

void SystemInfo::ResetForTests() {
  std::lock_guard lock(FactsMutex());
  // Clears the id and its folder as well, so the next request goes back to the file.
  TheFacts() = Facts{};
}

}  // namespace engine
