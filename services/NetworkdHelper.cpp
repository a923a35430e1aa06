// The scripts' way to the game-server connection.
#include "services/NetworkdHelper.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "scripting/AsyncLoader.h"
#include "services/NetConnMgr.h"
#include "scripting/ExceptionPrefix.h"
#include "services/WWWHelper.h"

namespace {
// Null until SetFileReader is called; until then GetFileRawData throws for every path.
NetworkdHelper::FileReader g_file_reader = nullptr;
NetworkdHelper::UpdateCheck g_update_check = nullptr;

// Copies by range, so zero bytes inside the script's data are kept.
std::vector<std::uint8_t> Bytes(const engine::lua::ByteBuffer& buffer) {
  return std::vector<std::uint8_t>(buffer.bytes.begin(), buffer.bytes.end());
}

// Runs the routine on the persistent root object, or logs why it cannot.
void StartOnRoot(const char* what, engine::Routine routine) {
  // Both refusals are thrown only to reach the one handler below, which also takes any
  // std::exception from StartCoroutine. The caller gets no result: a failed start shows only in
  // the log. Exceptions from building the routine arise before this call and are not caught here.
  try {
    AppAsyncLoader* host = AsyncLoader::Instance();
    if (host == nullptr) throw std::runtime_error(std::string(what) + ": no persistent root object to run on");
    if (!host->StartCoroutine(std::move(routine)))
      throw std::runtime_error(std::string(what) + ": the persistent root object refused the routine");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kExceptionPrefix) + e.what());
  }
}
}  // namespace

std::int32_t NetworkdHelper::StartLogin(const std::string& url, std::int32_t port,
                                        engine::lua::FunctionRef function) {
  // The script reference is moved along, so nothing of it stays behind here.
  return NetConnMgr::StartLogin(url, port, std::move(function));
}

std::int32_t NetworkdHelper::StartLogout() { return NetConnMgr::StartLogout(); }

std::int32_t NetworkdHelper::SendNetData(const engine::lua::ByteBuffer& head,
                                         const engine::lua::ByteBuffer& body) {
  return NetConnMgr::Send(Bytes(head), Bytes(body));
}

std::int32_t NetworkdHelper::SendConndNetData(std::int32_t cmd,
                                              const engine::lua::ByteBuffer& head,
                                              const engine::lua::ByteBuffer& body) {
  return NetConnMgr::Send(cmd, Bytes(head), Bytes(body));
}

bool NetworkdHelper::IsConnected() { return NetConnMgr::IsConnected(); }

engine::lua::ByteBuffer NetworkdHelper::GetFileRawData(const std::string& path) {
  // Empty optional and empty vector differ: an empty file yields an empty buffer, while no value,
  // from the reader or for want of one, raises the error.
  std::optional<std::vector<uint8_t>> bytes;
  if (g_file_reader != nullptr) bytes = g_file_reader(path);
  if (!bytes) throw std::runtime_error("Failed to open " + path);
  return engine::lua::ByteBuffer{std::string(bytes->begin(), bytes->end())};
}

void NetworkdHelper::Request4Text(const std::vector<std::string>& urls, bool compressed,
                                  engine::lua::FunctionRef function) {
  // The conditional evaluates just one branch, so only one routine is created and function is
  // moved from once.
  StartOnRoot("Request4Text", compressed ? WWWHelper::Request4CompressedText(urls, std::move(function))
                                         : WWWHelper::Request4Text(urls, std::move(function)));
}

void NetworkdHelper::CheckIfHasUpdate(engine::lua::FunctionRef function) {
  // The callback is wrapped here, outside any co_await: GCC 12 destroys a temporary made
  // inside a co_await expression twice, which would drop the script reference twice.
  std::function<void(bool)> callback = [function = std::move(function)](bool hasUpdate) {
    function.Call(hasUpdate);
  };
  // Tested before the routine is made, since calling a null pointer is undefined. On this path the
  // script's function is never called.
  if (g_update_check == nullptr) {
    engine::Log::Error(std::string(kExceptionPrefix) + "CheckIfHasUpdate: no update check installed");
    return;
  }
  StartOnRoot("CheckIfHasUpdate", g_update_check(std::move(callback)));
}

// Replaces the reader for all later calls; nullptr puts back the state in which every read fails.
void NetworkdHelper::SetFileReader(FileReader reader) { g_file_reader = reader; }

// As with the reader, the last check set wins, and nullptr makes CheckIfHasUpdate log an error
// instead of starting a routine.
void NetworkdHelper::SetUpdateCheck(UpdateCheck check) { g_update_check = check; }
