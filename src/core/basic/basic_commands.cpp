#include "core/basic/basic_commands.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "core/link/frame.h"

namespace corvex {

namespace {

// Single-character flags (TP, TA, M/S): only "0" means not set.
bool FlagSet(const std::string& payload) { return payload[0] != '0'; }

std::optional<std::string> ReadValue(EncoderLink& link, Command code, std::size_t length) {
  return link.ReadCommand(BuildReadRequest(code, 0x00), length);
}

bool SendValue(EncoderLink& link, Command code, std::string_view payload) {
  return link.SendCommand(BuildFrame(code, 0x00, payload));
}

bool IsUpperHexDigit(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }

// AF texts as the operator writes them: optional blanks around an optional
// sign and a decimal number with a point ("95", "95.0", " 95.04 ", ".5").
// Comma, exponent or any other character makes the text no number.
struct Decimal {
  bool negative = false;
  std::string whole;  // digits, leading zeros stripped
  std::string frac;   // digits after the point, as written
  bool IsZero() const { return whole.empty() && frac.find_first_not_of('0') == std::string::npos; }
};

std::optional<Decimal> ParseDecimal(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  Decimal value;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') value.negative = text[i++] == '-';
  bool digits = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    digits = true;
    if (!value.whole.empty() || text[i] != '0') value.whole += text[i];
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      digits = true;
      value.frac += text[i];
    }
  }
  if (!digits || i != text.size()) return std::nullopt;
  return value;
}

// The AF code of a field's text (1 for 87.6 MHz to 204 for 107.9 MHz), or
// nothing when the text is not a frequency from 87.6 to 107.9 inclusive.
// Decided on the decimal digits as written, so no binary rounding can move a
// value across a bound or onto a neighbouring step: 107.9 is in, 107.90001
// out, and a value between two steps takes the nearer one (a half goes up).
std::optional<int> AfCode(std::string_view text) {
  const std::optional<Decimal> value = ParseDecimal(text);
  if (!value || value->negative || value->IsZero() || value->whole.size() > 3) {
    return std::nullopt;
  }
  const int tenths = std::stoi(value->whole.empty() ? "0" : value->whole) * 10 +
                     (value->frac.empty() ? 0 : value->frac[0] - '0');
  const std::string rest = value->frac.size() > 1 ? value->frac.substr(1) : std::string();
  const bool beyond_tenth = rest.find_first_not_of('0') != std::string::npos;
  if (tenths < 876 || tenths > 1079 || (tenths == 1079 && beyond_tenth)) return std::nullopt;
  const int rounded = tenths + (!rest.empty() && rest[0] >= '5' ? 1 : 0);
  return rounded - 875;
}

// The text a read shows for an AF code: "000.0" for the filler, otherwise
// 87.5 MHz + code x 0.1 MHz in its shortest form ("87.6", "100", "107.9").
std::string AfText(int code) {
  if (code == 0xCD) return "000.0";
  const int tenths = 875 + code;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

constexpr int kAfSlots = 25;
constexpr std::size_t kAfPayload = 2 + 2 * kAfSlots;  // count code and 25 codes

}  // namespace

std::uint8_t HexDigitValue(char ch) {
  const auto code = static_cast<unsigned char>(ch);
  if (ch > '9' || ch < '0') return static_cast<std::uint8_t>(code - 55);
  return static_cast<std::uint8_t>(code - 48);
}

bool IsValidPi(std::string_view pi) {
  if (pi.size() != 4) return false;
  for (char ch : pi) {
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

// PI: the four characters as they come (a lower-case reply stays lower case).
bool ReadPI(EncoderLink& link, Session& session) {
  const auto payload = ReadValue(link, Command::kPi, 4);
  if (!payload) return false;
  session.config.basic.pi = *payload;
  link.ui().Changed(Section::kBasic);
  return true;
}

// PI: four characters in upper case. A text that is not four hex digits has
// no frame; SendBasic refuses it with a message before the port is opened,
// and a direct call sends nothing.
bool SendPI(EncoderLink& link, Session& session) {
  const std::string& pi = session.config.basic.pi;
  if (!IsValidPi(pi)) return false;
  std::string payload;
  for (char ch : pi) payload += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return SendValue(link, Command::kPi, payload);
}

bool ReadTP(EncoderLink& link, Session& session) {
  const auto payload = ReadValue(link, Command::kTp, 1);
  if (!payload) return false;
  session.config.basic.traffic_program = FlagSet(*payload) ? 1 : 0;
  link.ui().Changed(Section::kBasic);
  return true;
}

// Only a checked box (1) is set; a grayed one (2) goes out as "0".
bool SendTP(EncoderLink& link, Session& session) {
  return SendValue(link, Command::kTp, session.config.basic.traffic_program == 1 ? "1" : "0");
}

bool ReadTA(EncoderLink& link, Session& session) {
  const auto payload = ReadValue(link, Command::kTa, 1);
  if (!payload) return false;
  session.config.basic.traffic_announce = FlagSet(*payload);
  link.ui().Changed(Section::kToggles);
  return true;
}

bool SendTA(EncoderLink& link, Session& session) {
  return SendValue(link, Command::kTa, session.config.basic.traffic_announce ? "1" : "0");
}

// M/S: "0" is Speech (list position 1), anything else Music (position 0).
bool ReadMS(EncoderLink& link, Session& session) {
  const auto payload = ReadValue(link, Command::kMs, 1);
  if (!payload) return false;
  session.config.basic.music_speech = FlagSet(*payload) ? 0 : 1;
  link.ui().Changed(Section::kBasic);
  return true;
}

bool SendMS(EncoderLink& link, Session& session) {
  return SendValue(link, Command::kMs, session.config.basic.music_speech == 0 ? "1" : "0");
}

// DI: one upper-case hex digit, bit 0 Stereo .. bit 3 Dynamic PTY. Any other
// character leaves the four boxes as they are and still counts as success.
bool ReadDI(EncoderLink& link, Session& session) {
  const auto payload = ReadValue(link, Command::kDi, 1);
  if (!payload) return false;
  const char ch = (*payload)[0];
  if (!IsUpperHexDigit(ch)) return true;
  const int value = HexDigitValue(ch);
  BasicSettings& basic = session.config.basic;
  basic.stereo = value & 1 ? 1 : 0;
  basic.artificial = value & 2 ? 1 : 0;
  basic.compressed = value & 4 ? 1 : 0;
  basic.dynamic = value & 8 ? 1 : 0;
  link.ui().Changed(Section::kBasic);
  return true;
}

bool SendDI(EncoderLink& link, Session& session) {
  const BasicSettings& basic = session.config.basic;
  const int value = (basic.stereo == 1 ? 1 : 0) + (basic.artificial == 1 ? 2 : 0) +
                    (basic.compressed == 1 ? 4 : 0) + (basic.dynamic == 1 ? 8 : 0);
  return SendValue(link, Command::kDi, std::string(1, "0123456789ABCDEF"[value]));
}

// PTY: two upper-case hex digits. A code above 31 or another character is no
// answer of a working encoder: the read fails and the list keeps its entry.
bool ReadPTY(EncoderLink& link, Session& session) {
  const auto payload = ReadValue(link, Command::kPty, 2);
  if (!payload) return false;
  if (!IsUpperHexDigit((*payload)[0]) || !IsUpperHexDigit((*payload)[1])) return false;
  const int code = HexDigitValue((*payload)[0]) * 16 + HexDigitValue((*payload)[1]);
  if (code > 31) return false;
  session.config.basic.program_type = code;
  link.ui().Changed(Section::kBasic);
  return true;
}

// Without an entry 0..31 there is no code to send: nothing goes out (SendBasic
// refuses such a value with a message before the port is opened).
bool SendPTY(EncoderLink& link, Session& session) {
  const int code = session.config.basic.program_type;
  if (code < 0 || code > 31) return false;
  return SendValue(link, Command::kPty, HexByte(static_cast<std::uint8_t>(code)));
}

// AF: the count code and 25 codes, two upper-case hex digits each. Only the
// first seven codes reach the fields; the count is not used to cut the list.
// Characters that are not upper-case hex, or a count code below E0, are no
// answer of a working encoder: the read fails and the fields keep their texts.
bool ReadAF(EncoderLink& link, Session& session) {
  const auto payload = ReadValue(link, Command::kAf, kAfPayload);
  if (!payload) return false;
  for (char ch : *payload) {
    if (!IsUpperHexDigit(ch)) return false;
  }
  auto code_at = [&](std::size_t offset) {
    return HexDigitValue((*payload)[offset]) * 16 + HexDigitValue((*payload)[offset + 1]);
  };
  if (code_at(0) < 0xE0) return false;
  BasicSettings& basic = session.config.basic;
  for (std::size_t k = 0; k < basic.af.size(); ++k) basic.af[k] = AfText(code_at(2 + 2 * k));
  link.ui().Changed(Section::kBasic);
  return true;
}

// AF: every field that is not a frequency from 87.6 to 107.9 MHz (a number
// outside the range, or no number at all) becomes "0" and stays so whatever
// the send's outcome; the real frequencies go out first, in field order, each
// as the code of its nearest 0.1 MHz step, the rest of the 25 slots filler.
bool SendAF(EncoderLink& link, Session& session) {
  BasicSettings& basic = session.config.basic;
  std::array<int, 7> codes{};
  std::size_t count = 0;
  bool replaced = false;
  for (std::string& field : basic.af) {
    const std::optional<int> code = AfCode(field);
    if (code) {
      codes[count++] = *code;
    } else if (field != "0") {
      field = "0";
      replaced = true;
    }
  }
  if (replaced) link.ui().Changed(Section::kBasic);

  std::string payload = HexByte(static_cast<std::uint8_t>(0xE0 + count));
  for (int k = 0; k < kAfSlots; ++k) {
    payload += static_cast<std::size_t>(k) < count ? HexByte(static_cast<std::uint8_t>(codes[k]))
                                                   : std::string("CD");
  }
  return SendValue(link, Command::kAf, payload);
}

}  // namespace corvex
