// The log and error texts of the game-server connection, in one place.
//
//   engine::Log::Error(kTextFailToGetAddress);
#pragma once

#include <string_view>

// Raised to the caller of StartConnect when the host cannot be resolved.
inline constexpr std::string_view kTextIpAddressError = "IP Address Error";
inline constexpr std::string_view kTextFailToGetAddress = "fail to get address";

// Worker threads' start and end lines; the end lines continue with the last result,
// " error: ", the thread id and the socket error's name.
inline constexpr std::string_view kTextStartSendThread = "Start Send Thread, id ";
inline constexpr std::string_view kTextStartRecvThread = "Start Recv Thread, id ";
inline constexpr std::string_view kTextEndSendThread = "End Send Thread ret: ";
inline constexpr std::string_view kTextEndRecvThread = "End Recv Thread ret: ";
inline constexpr std::string_view kTextEndError = " error: ";

inline constexpr std::string_view kTextRecvRingFull =
    "receive ring full: waiting for the game to take frames";
inline constexpr std::string_view kTextFrameBodyTooLarge = "frame body too large: ";
inline constexpr std::string_view kTextHeadTooLong = "message refused: head longer than 255 bytes: ";
inline constexpr std::string_view kTextFrameTooLarge = "message refused: frame body too large: ";
inline constexpr std::string_view kTextPortOutOfRange = "port out of range (1-65535): ";
