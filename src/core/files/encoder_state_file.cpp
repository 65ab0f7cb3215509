/*
 * Turns an EncoderState into the text of its state file and back, and loads, saves and removes
 * that file beside a settings file. FormatEncoderState writes a header line, a port line, a
 * charset line, then one hexadecimal frame line per stored frame. ParseEncoderState reads the same
 * lines in the same fixed order and gives up on the whole text at the first line that is missing,
 * out of place or malformed. LoadEncoderState checks the size before reading and parsing.
 * SaveEncoderState refuses a port text that would split its own line.
 */
#include "core/files/encoder_state_file.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_io.h"
#include "core/link/frame.h"
#include "core/link/link_settings_text.h"

namespace corvex {

namespace {

constexpr std::string_view kHeader = "Velmora Corvex encoder state 1";
constexpr std::string_view kPortKey = "port=";
constexpr std::string_view kCharsetKey = "charset=";
constexpr std::string_view kFrameKey = "frame=";
// STX, code, index, ETX, checksum: the shortest frame.
constexpr std::size_t kShortestFrame = 5;
// Far more than the items of Send All ever take; a larger file is no state.
constexpr std::uintmax_t kMaxStateSize = 256u * 1024u;

// Only digits and uppercase A-F count, so a lowercase digit gives -1 and fails the whole frame.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// A whole write frame: STX, ETX before the checksum, the checksum right, and
// not the connect frame (which carries the code).
std::optional<Bytes> FrameFromHex(std::string_view hex) {
  // Each byte takes two hex digits. An odd count, fewer than five bytes, or more than
  // MessageBuffer holds is no frame. For example, 18 digits give 9 bytes.
  if (hex.size() % 2 != 0 || hex.size() / 2 < kShortestFrame ||
      hex.size() / 2 > MessageBuffer::kCapacity) {
    return std::nullopt;
  }
  Bytes frame;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    frame.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  // frame[1] is the command code. The checksum covers every byte but the last, and it must equal
  // that last byte.
  if (frame.front() != kStx || frame[frame.size() - 2] != kEtx ||
      frame[1] == static_cast<std::uint8_t>(Command::kConnect) ||
      CalcChecksum(std::span<const std::uint8_t>(frame).first(frame.size() - 1)) != frame.back()) {
    return std::nullopt;
  }
  return frame;
}

bool TakeLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const std::size_t end = text.find('\n');
  // A final line with no newline fails, so a cut-off file is never taken as complete.
  if (end == std::string_view::npos) return false;  // every line ends with a newline
  line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return true;
}

bool TakeValue(std::string_view& text, std::string_view key, std::string_view& value) {
  std::string_view line;
  // The key must open the line. What follows it, even nothing, becomes the value.
  if (!TakeLine(text, line) || line.substr(0, key.size()) != key) return false;
  value = line.substr(key.size());
  return true;
}

}  // namespace

std::string EncoderStatePath(const std::string& settings_path) { return settings_path + ".state"; }

std::string FormatEncoderState(const EncoderState& state) {
  std::string text(kHeader);
  text += '\n';
  text += kPortKey;
  text += PortAddressText(state.port);
  text += '\n';
  text += kCharsetKey;
  text += CharsetName(state.charset);
  text += '\n';
  for (const Bytes& frame : state.frames) {
    text += kFrameKey;
    for (std::uint8_t byte : frame) text += HexByte(byte);
    text += '\n';
  }
  return text;
}

std::optional<EncoderState> ParseEncoderState(std::string_view text) {
  std::string_view line, value;
  if (!TakeLine(text, line) || line != kHeader) return std::nullopt;
  EncoderState state;
  if (!TakeValue(text, kPortKey, value)) return std::nullopt;
  PortAddressRead port = ReadPortAddress(value);
  if (!port.address) return std::nullopt;
  state.port = std::move(*port.address);
  if (!TakeValue(text, kCharsetKey, value)) return std::nullopt;
  const std::optional<WireCharset> charset = ReadCharset(value);
  if (!charset) return std::nullopt;
  state.charset = *charset;
  // Every line after the charset must be a frame line. No frame lines at all is still a valid
  // state.
  while (!text.empty()) {
    if (!TakeValue(text, kFrameKey, value)) return std::nullopt;
    std::optional<Bytes> frame = FrameFromHex(value);
    if (!frame) return std::nullopt;
    state.frames.push_back(std::move(*frame));
  }
  return state;
}

std::optional<EncoderState> LoadEncoderState(const std::string& settings_path) {
  const std::string path = EncoderStatePath(settings_path);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path), ec);
  // A missing file sets ec. A file above kMaxStateSize is refused before any of it is read.
  if (ec || size > kMaxStateSize) return std::nullopt;
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error)) return std::nullopt;
  return ParseEncoderState(bytes);
}

std::string SaveEncoderState(const std::string& settings_path, const EncoderState& state) {
  // A line break here would end the port line early, and the saved text would then fail
  // ParseEncoderState.
  if (PortAddressText(state.port).find_first_of("\r\n") != std::string::npos) {
    return "The port name holds a line break.";
  }
  return ReplaceFile(EncoderStatePath(settings_path), FormatEncoderState(state));
}

bool RemoveEncoderState(const std::string& settings_path) {
  std::error_code ec;
  // For a path that does not exist, remove leaves ec clear, so a state that is already gone counts
  // as removed.
  std::filesystem::remove(std::filesystem::path(EncoderStatePath(settings_path)), ec);
  return !ec;
}

}  // namespace corvex
