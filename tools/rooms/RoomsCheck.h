// `ferrule rooms check DATA_DIR CONFIG`: reads the room list CONFIG (a "RoomInfoConfig" data
// asset) and prints each room or thing whose template file is missing under DATA_DIR.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kestle::SimpleRoomEditor {

// Exit code: 0 when every template is there, 1 when one is missing or the inputs do not
// load (the error on err), 2 for bad arguments.
int RunRoomsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kestle::SimpleRoomEditor
