#include "core/basic/basic_codec.h"

#include <cctype>

namespace corvex {

namespace {

bool IsUpperHexDigit(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }

int HexPair(std::string_view text, std::size_t offset) {
  return HexDigitValue(text[offset]) * 16 + HexDigitValue(text[offset + 1]);
}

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
}  // namespace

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

std::optional<MessageBuffer> EncodePI(std::string_view pi) {
  if (!IsValidPi(pi)) return std::nullopt;
  std::string payload;
  for (char ch : pi) payload += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return BuildFrame(Command::kPi, 0x00, payload);
}

std::string DecodePI(std::string_view payload) { return std::string(payload.substr(0, kPiPayload)); }

MessageBuffer EncodeTP(bool set) { return BuildFrame(Command::kTp, 0x00, set ? "1" : "0"); }
MessageBuffer EncodeTA(bool on) { return BuildFrame(Command::kTa, 0x00, on ? "1" : "0"); }
MessageBuffer EncodeMS(bool music) { return BuildFrame(Command::kMs, 0x00, music ? "1" : "0"); }
bool DecodeFlag(std::string_view payload) { return payload[0] != '0'; }

MessageBuffer EncodeDI(const DiFlags& flags) {
  const int value = (flags.stereo ? 1 : 0) + (flags.artificial ? 2 : 0) +
                    (flags.compressed ? 4 : 0) + (flags.dynamic ? 8 : 0);
  return BuildFrame(Command::kDi, 0x00, std::string(1, "0123456789ABCDEF"[value]));
}

std::optional<DiFlags> DecodeDI(std::string_view payload) {
  const char ch = payload[0];
  if (!IsUpperHexDigit(ch)) return std::nullopt;
  const int value = HexDigitValue(ch);
  return DiFlags{(value & 1) != 0, (value & 2) != 0, (value & 4) != 0, (value & 8) != 0};
}

std::optional<MessageBuffer> EncodePTY(int code) {
  if (code < 0 || code >= kProgramTypes) return std::nullopt;
  return BuildFrame(Command::kPty, 0x00, HexByte(static_cast<std::uint8_t>(code)));
}

std::optional<int> DecodePTY(std::string_view payload) {
  if (!IsUpperHexDigit(payload[0]) || !IsUpperHexDigit(payload[1])) return std::nullopt;
  const int code = HexPair(payload, 0);
  if (code >= kProgramTypes) return std::nullopt;
  return code;
}

MessageBuffer EncodeAF(const std::array<int, kAfFields>& codes, std::size_t count) {
  std::string payload = HexByte(static_cast<std::uint8_t>(0xE0 + count));
  for (std::size_t k = 0; k < static_cast<std::size_t>(kAfSlots); ++k) {
    payload += k < count ? HexByte(static_cast<std::uint8_t>(codes[k])) : std::string("CD");
  }
  return BuildFrame(Command::kAf, 0x00, payload);
}

// Only the first seven codes reach the fields; the count is not used to cut
// the list.
std::optional<std::array<std::string, kAfFields>> DecodeAF(std::string_view payload) {
  for (char ch : payload.substr(0, kAfPayload)) {
    if (!IsUpperHexDigit(ch)) return std::nullopt;
  }
  if (HexPair(payload, 0) < 0xE0) return std::nullopt;
  std::array<std::string, kAfFields> texts;
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = AfText(HexPair(payload, 2 + 2 * k));
  return texts;
}

}  // namespace corvex
