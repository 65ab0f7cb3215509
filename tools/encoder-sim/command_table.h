#pragma once
// The encoder's command set as the simulated unit understands it: for every
// command code, how long the request frames are in each direction and how many
// payload characters a read answer carries. Kept apart from the program's own
// table on purpose, so that a mistake in one cannot hide in the other.

#include <cstdint>
#include <optional>

namespace corvex::sim {

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kEnq = 0x05;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;

// Frame bytes around the payload: STX, code, index, ETX, checksum.
inline constexpr int kFrameOverhead = 5;

// Command codes.
inline constexpr std::uint8_t kCodePi = 0x01;
inline constexpr std::uint8_t kCodeTp = 0x02;
inline constexpr std::uint8_t kCodeDi = 0x04;
inline constexpr std::uint8_t kCodeAf = 0x05;
inline constexpr std::uint8_t kCodeRadioText = 0x07;
inline constexpr std::uint8_t kCodeConnect = 0x08;
inline constexpr std::uint8_t kCodeFlag = 0x09;
inline constexpr std::uint8_t kCodePty = 0x0D;
inline constexpr std::uint8_t kCodeTa = 0x0E;
inline constexpr std::uint8_t kCodeMs = 0x0F;
inline constexpr std::uint8_t kCodeCt = 0x10;
inline constexpr std::uint8_t kCodePsSegment = 0x1C;
inline constexpr std::uint8_t kCodeActivePage = 0x1D;
inline constexpr std::uint8_t kCodeSchedule = 0x1F;

struct CommandSpec {
  std::uint8_t code = 0;
  // Payload length of a read request; nullopt when the command cannot be read.
  std::optional<int> read_request_payload;
  // Payload length of a write frame; nullopt when the command cannot be written.
  std::optional<int> write_payload;
  // Payload length of the frame that answers a read request.
  int reply_payload = 0;
  // Highest index byte accepted (0 for single-valued parameters).
  int max_index = 0;
};

inline constexpr CommandSpec kCommands[] = {
    {kCodePi, 0, 4, 4, 0},
    {kCodeTp, 0, 1, 1, 0},
    {kCodeDi, 0, 1, 1, 0},
    {kCodeAf, 0, 52, 52, 0},
    {kCodeRadioText, 0, 66, 66, 49},
    {kCodeConnect, std::nullopt, 5, 0, 0},
    {kCodeFlag, 0, 4, 4, 31},
    {kCodePty, 0, 2, 2, 0},
    {kCodeTa, 0, 1, 1, 0},
    {kCodeMs, 0, 1, 1, 0},
    {kCodeCt, 0, 17, 17, 0},
    // A PS read carries the page digit; its answer is page digit, two delay
    // digits and the segment's 8 characters.
    {kCodePsSegment, 1, 11, 11, 49},
    {kCodeActivePage, std::nullopt, 1, 0, 0},
    // The program only reads slots 0 to 167, but every slot it can write is
    // readable here.
    {kCodeSchedule, 0, 20, 20, 199},
};

// Longest frame in either direction (the RadioText write, 71 bytes), plus one:
// a frame start not followed by a plausible end within this many bytes is not
// a frame.
inline constexpr int kLongestFrame = 71;

[[nodiscard]] constexpr const CommandSpec* FindCommand(std::uint8_t code) {
  for (const CommandSpec& entry : kCommands) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace corvex::sim
