/*
 * A fixed table of the fourteen commands the program sends, giving per code the payload lengths of
 * read request, read reply and write, plus the highest index. The lookups walk this table.
 */
#include "core/link/command_table.h"

#include <array>

namespace corvex {

namespace {

// Rows with read_request -1 (connect, active page) are sent without a read request. max_index 49
// allows indices 0 to 49.
constexpr std::array<CommandInfo, 14> kCommands{{
    {Command::kPi, "PI", "PI", 0, 4, 4, 0},
    {Command::kTp, "TP", "TP", 0, 1, 1, 0},
    {Command::kDi, "DI", "DI", 0, 1, 1, 0},
    {Command::kAf, "AF", "AF", 0, 52, 52, 0},
    {Command::kRadioTextEntry, "RadioText", "Radiotext entry", 0, 66, 66, 49},
    {Command::kConnect, "connect", "connect", -1, 0, 5, 0},
    {Command::kEnableFlag, "enable flag", "enable flag", 0, 4, 4, 31},
    {Command::kPty, "PTY", "PTY", 0, 2, 2, 0},
    {Command::kTa, "TA", "TA", 0, 1, 1, 0},
    {Command::kMs, "MS", "M/S", 0, 1, 1, 0},
    {Command::kClockTime, "clock", "clock", 0, 17, 17, 0},
    // The PS segment's read (1 character, the page digit) and write (11).
    {Command::kPsSegment, "PS segment", "PS segment", 1, 11, 11, 49},
    {Command::kActivePage, "active page", "active page", -1, 0, 1, 0},
    {Command::kScheduleEntry, "schedule entry", "schedule entry", 0, 20, 20, 199},
}};

}  // namespace

std::span<const CommandInfo> Commands() { return kCommands; }

// A linear scan by numeric code that returns the first matching row, or null when the code has no
// row.
const CommandInfo* CommandInfoOf(std::uint8_t code) {
  for (const CommandInfo& info : kCommands) {
    if (static_cast<std::uint8_t>(info.command) == code) return &info;
  }
  return nullptr;
}

}  // namespace corvex
