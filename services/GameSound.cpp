// Sound effects by file name on the four numbered sources of the persistent root object.
#include "services/GameSound.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/audio/AudioClipRequest.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "scripting/AsyncLoader.h"
#include "services/CachedSoundMgr.h"
#include "services/PathUtil.h"

// Loads sound files on demand, caches the clips and plays them on numbered sources. Playing and
// preloading start routines on the AsyncLoader object; the play routine takes its clip from
// CachedSoundMgr or waits for _LoadSoundFile, which checks the name, picks the patched or packaged
// file and fills a shared one-slot array. The play routines share the loading set, so that a name
// in flight is not loaded again for another play request. Preloading awaits the same loader but
// leaves that set alone.
std::set<std::string> GameSound::loadingSoundEffects;

namespace {

constexpr std::string_view kFileScheme = "file://";

// The name as a log line can carry it: a NUL would cut the line short.
std::string Printable(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '\0') out += "\\0";
    else out += c;
  }
  return out;
}

// The joined path, normalised, still lies inside folder.
bool StaysUnder(const std::string& folder, const std::string& name) {
  const std::filesystem::path base = std::filesystem::path(folder).lexically_normal();
  const std::filesystem::path joined = (base / name).lexically_normal();
  // For folder "/p/sounds" the name "../x.wav" gives "../x.wav" here and is refused, "ui/a.wav"
  // stays as it is and passes, and "ui/.." gives ".", the folder itself, which is refused too.
  const std::filesystem::path rel = joined.lexically_relative(base);
  return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

void StartOn(engine::Routine routine) {
  AppAsyncLoader* host = AsyncLoader::Instance();
  if (host == nullptr) {
    engine::Log::Error("GameSound: no persistent root object to load sounds on");
    return;
  }
  host->StartCoroutine(std::move(routine));
}

// Holds a name in GameSound::loadingSoundEffects for its lifetime.
class LoadingMark {
 public:
  explicit LoadingMark(std::string name) : m_name(std::move(name)) {
    GameSound::loadingSoundEffects.insert(m_name);
  }
  ~LoadingMark() { GameSound::loadingSoundEffects.erase(m_name); }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  std::string m_name;
};

void LogInvalidId(int id) { engine::Log::Error("Invalid audio source id: " + std::to_string(id)); }

}  // namespace

bool GameSound::IsSafeSoundName(const std::string& name) { return engine::IsSafeRelativePath(name); }

// -- The script functions ---------------------------------------------------------------------

void GameSound::PlaySoundEffect(const std::string& soundEffectName, int id, bool loop) {
  StartOn(_PlaySoundEffectAsync(soundEffectName, id, loop));
}

void GameSound::StopSoundEffect(int id) {
  engine::AudioSource* source = _GetAudioSource(id);
  if (source == nullptr) {
    LogInvalidId(id);
    return;
  }
  source->Stop();
}

void GameSound::PreloadSoundEffects(const std::vector<std::string>& soundEffects) {
  StartOn(_PreLoadSoundFileList(soundEffects));
}

void GameSound::ClearSoundEffects() { CachedSoundMgr::Clear(); }

// -- The routines -----------------------------------------------------------------------------

engine::AudioSource* GameSound::_GetAudioSource(int id) {
  // The range check comes before the cast, since id 0 would otherwise wrap to a huge index; id 4
  // reads element 3.
  if (id < 1 || id > static_cast<int>(AsyncLoader::gameSoundEffects.size())) return nullptr;
  return AsyncLoader::gameSoundEffects[static_cast<std::size_t>(id - 1)].get();
}

// Arguments are taken by value because the routine can outlive the call that made it. The result
// goes through clips, which the awaiting routine shares, and a failed request leaves it null
// without a log line here.
engine::Routine GameSound::_LoadSoundFile(std::string fileName, std::shared_ptr<ClipSlot> clips) {
  (*clips)[0] = nullptr;
  const std::string patch_folder = PathUtil::GetPersistentDataPath("/patches/sounds");
  if (!IsSafeSoundName(fileName) || !StaysUnder(patch_folder, fileName)) {
    engine::Log::Error("GameSound: refused sound name \"" + Printable(fileName) +
                       "\": a sound name is a relative path inside the sounds folder");
    co_return;
  }
  std::string location = std::string(kFileScheme) + patch_folder + "/" + fileName;
  std::error_code ec;
  // The scheme is cut off again because the file system needs a plain path; a missing patch file
  // or a failed check selects the packaged one.
  if (!std::filesystem::is_regular_file(location.substr(kFileScheme.size()), ec))
    location = PathUtil::GetStreamingAssetPath("") + "/sounds/" + fileName;

  auto request = engine::AudioClipRequest::GetAudioClip(location, engine::AudioType::UNKNOWN)->SendWebRequest();
  co_await request;
  if (request->error().empty()) {
    (*clips)[0] = request->audioClip();
    if ((*clips)[0]) CachedSoundMgr::Add(fileName, (*clips)[0], false);
  }
  // Reached whether or not the request succeeded; a loaded clip lives on through the shared
  // pointer in the slot.
  request->Dispose();
}

engine::Routine GameSound::_PreLoadSoundFileList(std::vector<std::string> fileNames) {
  for (const std::string& name : fileNames) {
    // Looked up just before each load, so a name listed twice is not loaded again while its first
    // clip is cached.
    if (CachedSoundMgr::Find(name)) continue;
    co_await _LoadSoundFile(name, std::make_shared<ClipSlot>());
  }
}

engine::Routine GameSound::_PlaySoundEffectAsync(std::string soundEffectName, int id, bool loop) {
  // The request is dropped and not queued, even when it names another source id.
  if (loadingSoundEffects.count(soundEffectName) != 0) co_return;
  std::shared_ptr<engine::AudioClip> clip = CachedSoundMgr::Find(soundEffectName);
  if (!clip) {
    auto clips = std::make_shared<ClipSlot>();
    {
      // Also taken out when the routine is stopped mid-load (its root object destroyed).
      LoadingMark mark(soundEffectName);
      co_await _LoadSoundFile(soundEffectName, clips);
    }
    clip = (*clips)[0];
  }
  if (!clip) co_return;
  // The id is checked after the load, so a wrong id still leaves the clip cached. Fetching the
  // source here also avoids holding a raw pointer across the wait.
  engine::AudioSource* source = _GetAudioSource(id);
  if (source == nullptr) {
    LogInvalidId(id);
    co_return;
  }
  source->set_clip(clip.get());
  clip->set_name(soundEffectName);
  source->loop = loop;
  source->Play();
}
