// The room template check command.
#include "tools/rooms/RoomsCheck.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>

#include "engine/assets/AssetDecoder.h"
#include "tools/rooms/RoomInfo.h"

namespace Kestle::SimpleRoomEditor {

namespace fs = std::filesystem;

int RunRoomsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3 || args[0] != "check") {
    err << "usage: ferrule rooms check DATA_DIR CONFIG\n";
    return 2;
  }
  const std::string& data = args[1];
  const std::string& file = args[2];
  // The overloads taking an error code do not throw, so a path that cannot be examined counts as
  // no directory and ends in the message below.
  std::error_code ec;
  if (!fs::is_directory(data, ec)) {
    err << "ferrule rooms check: data folder not found: " << data << "\n";
    return 1;
  }
  std::ifstream in(file, std::ios::binary);
  // On some platforms a directory opens as a stream without error; the second test reports it as
  // unreadable instead of passing empty bytes to the decoder.
  if (!in || fs::is_directory(file, ec)) {
    err << "ferrule rooms check: cannot read " << file << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  RegisterRoomTypes();
  std::string error;
  std::unique_ptr<engine::Object> asset = engine::AssetDecoder::Decode(
      engine::BundleEntryKind::ScriptableObject, engine::AssetType::Any, fs::path(file).stem().string(), bytes, nullptr, error);
  // The asset keeps ownership and config only borrows it. The cast of a null asset is null, so a
  // failed decode and an object of another type share this branch; the decoder's text is added
  // when there is one.
  auto* config = dynamic_cast<RoomInfoConfig*>(asset.get());
  if (config == nullptr) {
    err << "ferrule rooms check: " << file << " is not a RoomInfoConfig"
        << (error.empty() ? std::string() : ": " + error) << "\n";
    return 1;
  }
  const std::vector<std::string> missing = MissingTemplates(*config, data);
  for (const std::string& line : missing) out << line << "\n";
  if (!missing.empty()) return 1;
  size_t things = 0;
  // A null room entry adds no things but is still included in the room count printed below.
  for (const auto& room : config->roomInfos)
    if (room) things += room->things.size();
  out << config->roomInfos.size() << " rooms, " << things << " things: every template found\n";
  return 0;
}

}  // namespace Kestle::SimpleRoomEditor
