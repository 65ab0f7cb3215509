/*
 * Keeps the simulated encoder's state as text on disk. DefaultState gives the starting values, and
 * SerializeState writes one line per parameter with each payload in hex. ParseState reads such
 * text back on top of the defaults, so a file may leave parameters out and a later line overrides
 * an earlier one. Every hex value must be exactly its field's width, every index must be in range,
 * and the first bad line ends the parse with its line number. SaveStateFile and LoadStateFile move
 * this text to and from a file.
 */
#include "encoder_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace corvex::sim {
namespace {

// Written as the first line; ParseState skips it because its first field begins with '#'.
constexpr std::string_view kHeader =
    "# corvex-encoder-sim state: one parameter per line, payloads in hex";

// Two uppercase digits per byte, high nibble first: "E0" becomes "4530".
std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0F]);
  }
  return hex;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// width counts bytes, so the text must be exactly twice as long: PI (width 4) needs 8 hex digits,
// and a short or long value is rejected whole.
std::optional<std::string> FromHex(std::string_view hex, std::size_t width) {
  if (hex.size() != width * 2) return std::nullopt;
  std::string bytes;
  bytes.reserve(width);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

// The whole field must be the number: "1x" leaves characters after the digits, and "+1" is not
// accepted by from_chars. A negative value, a value of count or more, or one that overflows int is
// rejected.
std::optional<int> ParseIndex(std::string_view text, int count) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value >= count) {
    return std::nullopt;
  }
  return value;
}

// Runs of spaces and tabs count as one separator, and no field is ever empty, so fields[0].front()
// is always a real character.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    if (pos > start) fields.push_back(line.substr(start, pos - start));
  }
  return fields;
}

}  // namespace

EncoderState DefaultState() {
  EncoderState state;
  state.af = "E0";
  // "E0" plus 25 pairs gives 52 characters, the AF write length in the command table.
  for (int i = 0; i < 25; ++i) state.af += "CD";
  // The five pieces add up to 6 + 1 + 4 + 4 + 2 = 17 characters, the CT width.
  state.ct =
      "050101"
      "6"
      "0000"
      "5051"
      "24";
  for (int flag = 0; flag < kFlagCount; ++flag) {
    // Each flag is four characters: '0' for flags below 16 and '1' above, then '0', then the
    // two-character code. Flag 0 gives "0004", and flag 20 gives "1000".
    const char* code = flag == 0 ? "04" : flag == 2 ? "02" : flag == 4 ? "01" : "00";
    state.flags[flag] = std::string(flag < 16 ? "0" : "1") + "0" + code;
  }
  // Each PS segment starts as "00" plus 8 spaces (10 characters); each RadioText entry as "00"
  // plus 64 spaces (66).
  for (auto& page : state.ps) page.fill("00" + std::string(8, ' '));
  state.radiotext.fill("00" + std::string(64, ' '));
  state.schedule.fill(std::string(kScheduleWidth, '0'));
  return state;
}

std::string SerializeState(const EncoderState& state) {
  std::ostringstream out;
  out << kHeader << '\n';
  out << "PI " << ToHex(state.pi) << '\n';
  out << "TP " << ToHex(state.tp) << '\n';
  out << "TA " << ToHex(state.ta) << '\n';
  out << "MS " << ToHex(state.ms) << '\n';
  out << "DI " << ToHex(state.di) << '\n';
  out << "PTY " << ToHex(state.pty) << '\n';
  out << "AF " << ToHex(state.af) << '\n';
  out << "CT " << ToHex(state.ct) << '\n';
  // The active page is one character, so '0' is written as "30".
  out << "ACTIVE " << ToHex(std::string(1, state.active_page)) << '\n';
  // Indexed lines carry their decimal index before the hex value; ParseState accepts them in any
  // order.
  for (int flag = 0; flag < kFlagCount; ++flag) {
    out << "FLAG " << flag << ' ' << ToHex(state.flags[flag]) << '\n';
  }
  for (int page = 0; page < kPsPageCount; ++page) {
    for (int segment = 0; segment < kPsSegmentCount; ++segment) {
      out << "PS " << page << ' ' << segment << ' ' << ToHex(state.ps[page][segment]) << '\n';
    }
  }
  for (int entry = 0; entry < kRadioTextCount; ++entry) {
    out << "RT " << entry << ' ' << ToHex(state.radiotext[entry]) << '\n';
  }
  for (int slot = 0; slot < kScheduleSlotCount; ++slot) {
    out << "SCHEDULE " << slot << ' ' << ToHex(state.schedule[slot]) << '\n';
  }
  return out.str();
}

std::optional<EncoderState> ParseState(std::string_view text, std::string* error) {
  EncoderState state = DefaultState();
  struct Single {
    std::string_view key;
    std::string* value;
    std::size_t width;
  };
  // The active page goes through a one-character string so it fits the singles table; its digit is
  // checked only after every line has been read.
  std::string active(1, state.active_page);
  const Single singles[] = {
      {"PI", &state.pi, 4},        {"TP", &state.tp, 1},        {"TA", &state.ta, 1},
      {"MS", &state.ms, 1},        {"DI", &state.di, 1},        {"PTY", &state.pty, 2},
      {"AF", &state.af, kAfWidth}, {"CT", &state.ct, kCtWidth}, {"ACTIVE", &active, 1},
  };
  int line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    // CRLF line ends are tolerated.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty() || fields[0].front() == '#') continue;
    // The first error returns at once, with its line number counted from 1 and including skipped
    // lines.
    auto fail = [&](const std::string& why) -> std::optional<EncoderState> {
      if (error) *error = "line " + std::to_string(line_number) + ": " + why;
      return std::nullopt;
    };
    const std::string_view key = fields[0];
    bool known = false;
    for (const Single& single : singles) {
      if (key != single.key) continue;
      known = true;
      // A known key takes exactly one value, no more and no fewer.
      if (fields.size() != 2) return fail(std::string(key) + " takes one hex value");
      auto value = FromHex(fields[1], single.width);
      if (!value) {
        return fail(std::string(key) + " needs " + std::to_string(single.width) + " bytes in hex");
      }
      *single.value = *value;
    }
    if (known) continue;
    // Returns the problem text, or nullopt once store has written the value.
    auto indexed = [&](std::string_view name, int count, std::size_t width,
                       auto&& store) -> std::optional<std::string> {
      if (fields.size() != 3) return std::string(name) + " takes an index and a hex value";
      auto index = ParseIndex(fields[1], count);
      if (!index) return std::string(name) + " index out of range";
      auto value = FromHex(fields[2], width);
      if (!value) return std::string(name) + " needs " + std::to_string(width) + " bytes in hex";
      store(*index, *value);
      return std::nullopt;
    };
    std::optional<std::string> problem;
    if (key == "FLAG") {
      problem = indexed("FLAG", kFlagCount, kFlagWidth,
                        [&](int i, const std::string& v) { state.flags[i] = v; });
    } else if (key == "RT") {
      problem = indexed("RT", kRadioTextCount, kRadioTextWidth,
                        [&](int i, const std::string& v) { state.radiotext[i] = v; });
    } else if (key == "SCHEDULE") {
      problem = indexed("SCHEDULE", kScheduleSlotCount, kScheduleWidth,
                        [&](int i, const std::string& v) { state.schedule[i] = v; });
    } else if (key == "PS") {
      // PS is the only entry with two indices, so it is handled here rather than through indexed.
      if (fields.size() != 4) return fail("PS takes a page, a segment and a hex value");
      auto page = ParseIndex(fields[1], kPsPageCount);
      auto segment = ParseIndex(fields[2], kPsSegmentCount);
      if (!page || !segment) return fail("PS page or segment out of range");
      auto value = FromHex(fields[3], kPsSegmentWidth);
      if (!value) return fail("PS needs " + std::to_string(kPsSegmentWidth) + " bytes in hex");
      state.ps[*page][*segment] = *value;
    } else {
      // One unknown key fails the whole parse.
      return fail("unknown parameter " + std::string(key));
    }
    if (problem) return fail(*problem);
  }
  // Because this runs after the loop, its error carries no line number.
  if (active[0] < '0' || active[0] > '9') {
    if (error) *error = "ACTIVE must be a page digit 0 to 9";
    return std::nullopt;
  }
  state.active_page = active[0];
  return state;
}

namespace {

// A rename is on the disk only once the folder's new entry is. A folder that
// cannot be opened for reading (mode -wx) or a file system without folder
// flushes (EINVAL) leaves the rename as it is.
bool FlushFolderOf(const std::string& path) {
  // A path with no slash uses ".", "/name" uses "/", and "a/b" uses "a".
  const std::string::size_type slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  // errno is saved across close so the caller's strerror reports the fsync failure, not anything
  // close does.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

}  // namespace

// The state is written to a new file, flushed to the disk, renamed over the
// old one and the folder flushed, so a power cut leaves the old state or the
// new one, never an empty file.
bool SaveStateFile(const std::string& path, const EncoderState& state, std::string* error) {
  const std::string text = SerializeState(state);
  // The temporary file sits next to the target, so the rename stays within one folder; the process
  // id keeps two processes from sharing it, as in "state.conf.tmp.1234".
  const std::string temp = path + ".tmp." + std::to_string(::getpid());
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    if (error) *error = temp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Each call stands left of && so it runs even after an earlier step failed; in particular fclose
  // always runs.
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  // On any failure the temporary file is removed and the old state file is left in place.
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  // By this point the rename has happened, so a false result here still leaves the new state in
  // the file.
  if (!FlushFolderOf(path)) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<EncoderState> LoadStateFile(const std::string& path, std::string* error) {
  // Cleared first, so nullopt with an empty error means the file does not exist.
  if (error) error->clear();
  struct stat info {};
  // Only a missing file counts as no state; any other stat failure falls through to the open,
  // which then reports the problem.
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto state = ParseState(text.str(), &why);
  // ParseState's text already names the line, so the path is the only prefix added.
  if (!state && error) *error = path + ": " + why;
  return state;
}

}  // namespace corvex::sim
