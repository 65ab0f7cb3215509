#pragma once
// Everything the simulated encoder remembers, held as the payload characters
// that were last written for each parameter (a read answers them unchanged),
// and its text form for the state file.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvex::sim {

inline constexpr int kFlagCount = 32;
inline constexpr int kPsPageCount = 10;
inline constexpr int kPsSegmentCount = 50;
inline constexpr int kRadioTextCount = 50;
inline constexpr int kScheduleSlotCount = 200;

// Stored payload widths.
inline constexpr std::size_t kPsSegmentWidth = 10;  // 2 delay digits + 8 characters
inline constexpr std::size_t kRadioTextWidth = 66;  // 2 time digits + 64 characters
inline constexpr std::size_t kScheduleWidth = 20;
inline constexpr std::size_t kAfWidth = 52;
inline constexpr std::size_t kCtWidth = 17;
inline constexpr std::size_t kFlagWidth = 4;

struct EncoderState {
  std::string pi = "0000";
  std::string tp = "0";
  std::string ta = "0";
  std::string ms = "1";
  std::string di = "0";
  std::string pty = "00";
  std::string af;                             // count code + 25 codes
  std::string ct;                             // YYMMDD, weekday, hhmm, 5051, offset index
  std::array<std::string, kFlagCount> flags;  // bank, value, 2-character code
  std::array<std::array<std::string, kPsSegmentCount>, kPsPageCount> ps;
  char active_page = '0';
  std::array<std::string, kRadioTextCount> radiotext;
  std::array<std::string, kScheduleSlotCount> schedule;

  bool operator==(const EncoderState&) const = default;
};

// The state of a unit fresh from the factory: nothing in use, an empty AF
// list, the clock at 1 January 2005 (a Saturday) 00:00 with offset 0, every
// flag off with the bank and code the program uses for it.
[[nodiscard]] EncoderState DefaultState();

// One parameter per line, payloads in hexadecimal so that any byte survives.
[[nodiscard]] std::string SerializeState(const EncoderState& state);

// Reads the text form back. Parameters absent from the text keep their
// default. On a malformed line returns nullopt and says why in `error`.
[[nodiscard]] std::optional<EncoderState> ParseState(std::string_view text, std::string* error);

// File helpers: Save writes a temporary file next to `path` and renames it over
// `path`, so a reader never sees half a file.
[[nodiscard]] bool SaveStateFile(const std::string& path, const EncoderState& state,
                                 std::string* error);
// nullopt with an empty error when the file does not exist.
[[nodiscard]] std::optional<EncoderState> LoadStateFile(const std::string& path,
                                                        std::string* error);

}  // namespace corvex::sim
