// The bytes of a settings file: writing a config out and converting a file
// back, whole, into a fresh config.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/files/settings_file.h"
#include "core/files/settings_lines.h"
#include "core/limits.h"

namespace corvex {

namespace settings_lines {

std::string FieldName(const FieldId& id) {
  switch (id.kind) {
    case FieldKind::kNamed:
      return id.name;
    case FieldKind::kAf:
      return "AF " + std::to_string(id.block + 1);
    case FieldKind::kPsCell: {
      const std::string page = "PS page " + std::to_string(id.block + 1);
      const int row = id.cell / PsPageGrid::kCols;
      const int col = id.cell % PsPageGrid::kCols;
      if (row == 0) return page + ", heading " + std::to_string(col + 1);
      return page + ", segment " + std::to_string(col * 10 + row);
    }
    case FieldKind::kLoopDelay:
      return "PS page " + std::to_string(id.block + 1) + " loop delay";
    case FieldKind::kScheduleCell: {
      static constexpr const char* kColumns[] = {"Time", "Page", "Enabled"};
      const int row = id.cell / ScheduleGrid::kCols;
      const std::string day = std::string("Schedule ") + kDayNames[id.block];
      const std::string column = kColumns[id.cell % ScheduleGrid::kCols];
      if (row == 0) return day + ", heading " + column;
      const int hour = row - 1;
      return day + ", " + (hour < 10 ? "0" : "") + std::to_string(hour) + ":00, " + column;
    }
    case FieldKind::kRadioText: {
      static constexpr const char* kColumns[] = {"number", "time", "text"};
      const int row = id.cell / RadioTextGrid::kCols;
      const std::string column = kColumns[id.cell % RadioTextGrid::kCols];
      if (row == 0) return "RadioText heading " + column;
      return "RadioText entry " + std::to_string(row) + " " + column;
    }
  }
  return {};
}

}  // namespace settings_lines

namespace {

using settings_lines::FieldId;
using settings_lines::FieldName;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTrue = "#TRUE#";
constexpr std::string_view kFalse = "#FALSE#";
// A start-up file is 6993 bytes; a filled one rarely above 12 KB.
constexpr std::size_t kTypicalFileSize = 16 * 1024;

std::uint32_t ByteSum(std::string_view data) {
  const std::size_t span = data.size() < kChecksumSpan ? data.size() : kChecksumSpan;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < span; ++i) sum += static_cast<unsigned char>(data[i]);
  return sum;
}

void AppendNumber(std::string& out, long long value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
  out.append(kLineEnd);
}

// Writes each value in its form; stops at the first value that the format
// cannot carry and names it.
class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}

  void Text(const std::string& text, const FieldId& id) {
    if (!error_.empty()) return;
    const std::size_t bad = FirstUnstorable(text);
    if (bad != std::string::npos) {
      field_ = FieldName(id);
      error_ = field_ + (text[bad] == '"'
                             ? " holds a double quote (\"), which a settings file cannot store."
                             : " holds a line break, which a settings file cannot store.");
      return;
    }
    out_ += '"';
    out_ += text;
    out_ += '"';
    out_.append(kLineEnd);
  }
  void Int(const int& value, const FieldId& id, int lo, int hi) {
    if (!error_.empty()) return;
    // Such a value could not be opened again; refuse it rather than write a
    // file that is lost.
    if (value < lo || value > hi) {
      field_ = FieldName(id);
      error_ = field_ + " holds " + std::to_string(value) + ", outside " + std::to_string(lo) +
               " to " + std::to_string(hi) + ".";
      return;
    }
    AppendNumber(out_, value);
  }
  // Line 3 is always 0: a file never presses the TA switch when opened.
  void TrafficAnnounce(const bool& /*state*/) {
    if (error_.empty()) AppendNumber(out_, 0);
  }
  void Toggle(const bool& state, const FieldId& /*id*/) {
    if (!error_.empty()) return;
    out_.append(state ? kTrue : kFalse);
    out_.append(kLineEnd);
  }
  void LoopDelay(const std::int16_t& delay, const FieldId& /*id*/) {
    if (error_.empty()) AppendNumber(out_, delay);
  }

  const std::string& field() const { return field_; }
  const std::string& error() const { return error_; }

 private:
  std::string& out_;
  std::string field_;
  std::string error_;
};

// A value quoted in a message: short, so that a long line stays readable. A
// line that is itself a quoted text (a text where a number belongs) is shown
// in its own quotes, not wrapped in a second pair.
std::string Shown(std::string_view value) {
  constexpr std::size_t kShownMax = 20;
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  if (value.size() <= kShownMax) return "\"" + std::string(value) + "\"";
  return "\"" + std::string(value.substr(0, kShownMax)) + "...\"";
}

enum class Whole { kOk, kNotNumber, kTooLarge };

// An optional "-" and decimal digits, nothing else (no blanks, no "+").
Whole ParseWhole(std::string_view text, int& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first == last || (*first == '-' && first + 1 == last)) return Whole::kNotNumber;
  const auto result = std::from_chars(first, last, value);
  if (result.ptr != last) return Whole::kNotNumber;
  if (result.ec == std::errc::result_out_of_range) return Whole::kTooLarge;
  if (result.ec != std::errc()) return Whole::kNotNumber;
  return Whole::kOk;
}

// Converts lines 1 to 1261 into their targets; stops at the first line that
// does not convert.
class LineReader {
 public:
  explicit LineReader(const std::vector<std::string_view>& lines) : lines_(lines) {}

  // Text lines are quoted; the text runs to the next double quote. What
  // follows that quote on the line is ignored, as the line's value ends
  // there.
  void Text(std::string& target, const FieldId& id) {
    std::string_view line;
    if (!Next(line)) return;
    if (line.empty() || line.front() != '"') {
      Fail(id, "a text must stand between double quotes, found " + Shown(line) + ".");
      return;
    }
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) {
      Fail(id, "the text has no closing double quote.");
      return;
    }
    target.assign(line.substr(1, close - 1));
  }
  void Int(int& target, const FieldId& id, int lo, int hi) {
    std::string_view line;
    if (!Next(line)) return;
    int value = 0;
    const Whole whole = ParseWhole(line, value);
    if (whole == Whole::kNotNumber) {
      Fail(id, Shown(line) + " is not a whole number.");
      return;
    }
    if (whole == Whole::kTooLarge || value < lo || value > hi) {
      Fail(id, std::string(line.substr(0, 20)) + " is outside " + std::to_string(lo) + " to " +
                   std::to_string(hi) + ".");
      return;
    }
    target = value;
  }
  // Line 3 is written as 0 (released). Any other whole number presses the
  // switch, as a number does when it becomes a toggle state; the toggle
  // forms are taken too.
  void TrafficAnnounce(bool& target) {
    std::string_view line;
    if (!Next(line)) return;
    if (line == kTrue || line == kFalse) {
      target = line == kTrue;
      return;
    }
    int value = 0;
    const Whole whole = ParseWhole(line, value);
    if (whole == Whole::kNotNumber) {
      Fail(FieldId{settings_lines::FieldKind::kNamed, "Traffic Announcement", 0, 0},
           Shown(line) + " is not a whole number.");
      return;
    }
    target = whole == Whole::kTooLarge || value != 0;
  }
  void Toggle(bool& target, const FieldId& id) {
    std::string_view line;
    if (!Next(line)) return;
    if (line != kTrue && line != kFalse) {
      Fail(id, Shown(line) + " is neither #TRUE# nor #FALSE#.");
      return;
    }
    target = line == kTrue;
  }
  // The list holds 1 to 99. Older files can carry 0 for a page whose first
  // segment was never in use; any delay the list cannot show loads as 1.
  void LoopDelay(std::int16_t& target, const FieldId& id) {
    std::string_view line;
    if (!Next(line)) return;
    int value = 0;
    const Whole whole = ParseWhole(line, value);
    if (whole == Whole::kNotNumber) {
      Fail(id, Shown(line) + " is not a whole number.");
      return;
    }
    target = static_cast<std::int16_t>(whole == Whole::kOk && IsLoopDelay(value) ? value
                                                                                 : kMinLoopDelay);
  }

  const std::string& error() const { return error_; }
  // The line of the failure, from 1.
  int line() const { return static_cast<int>(index_); }

 private:
  bool Next(std::string_view& line) {
    if (!error_.empty()) return false;
    line = lines_[index_++];
    return true;
  }
  void Fail(const FieldId& id, const std::string& why) {
    error_ = "Line " + std::to_string(index_) + " (" + FieldName(id) + "): " + why;
  }

  const std::vector<std::string_view>& lines_;
  std::size_t index_ = 0;
  std::string error_;
};

}  // namespace

SettingsFileText WriteSettingsFile(const EncoderConfig& config) {
  SettingsFileText result;
  result.bytes.reserve(kTypicalFileSize);
  LineWriter writer(result.bytes);
  settings_lines::VisitDataLines(config, writer);
  if (!writer.error().empty()) {
    result.bytes.clear();
    result.quote_field = writer.field();
    result.error = writer.error();
    return result;
  }
  // The checksum covers only the first 6993 bytes of the data part: the size
  // of a start-up file, kept so that files of every version agree.
  AppendNumber(result.bytes, ByteSum(result.bytes));
  return result;
}

ParsedSettings ParseSettingsFile(std::string_view bytes) {
  ParsedSettings parsed;
  FileResult& result = parsed.result;
  // Any file without the shape or the sum of a settings file fails alike,
  // without a description in the window; the reason is kept for `verify`.
  auto not_settings = [&](std::string why) {
    result.status = FileStatus::kNotSettingsFile;
    result.reason = std::move(why);
    return parsed;
  };
  // The first 1262 lines, each ending in CR LF; the last one may end the
  // file without it, and what follows it is not read (a text editor may
  // have added an empty line). A file without that shape fails as the
  // checksum test does: fewer lines hold no checksum value, and other line
  // ends change the sum.
  std::vector<std::string_view> lines;
  lines.reserve(kSettingsFileLines);
  std::size_t pos = 0;
  const auto shape = [&](std::size_t line, const char* what) {
    return "Line " + std::to_string(line) + " " + what + "; a settings file has " +
           std::to_string(kSettingsFileLines) + " lines ending in CR LF.";
  };
  while (lines.size() < static_cast<std::size_t>(kSettingsFileLines)) {
    const std::size_t lf = bytes.find('\n', pos);
    if (lf == std::string_view::npos) {
      const bool last_line = lines.size() + 1 == static_cast<std::size_t>(kSettingsFileLines);
      if (!last_line || pos == bytes.size()) {
        return not_settings("The file ends after " + std::to_string(lines.size()) +
                            " lines; a settings file has " +
                            std::to_string(kSettingsFileLines) + ".");
      }
      lines.push_back(bytes.substr(pos));
      break;
    }
    if (lf == pos || bytes[lf - 1] != '\r') {
      return not_settings(shape(lines.size() + 1, "ends in LF without CR"));
    }
    const std::string_view line = bytes.substr(pos, lf - 1 - pos);
    if (line.find('\r') != std::string_view::npos) {
      return not_settings(shape(lines.size() + 1, "holds a CR inside it"));
    }
    lines.push_back(line);
    pos = lf + 1;
  }

  // The checksum line, against the data part (lines 1 to 1261 with their
  // line ends).
  const std::string_view checksum_line = lines.back();
  const std::size_t data_size = static_cast<std::size_t>(checksum_line.data() - bytes.data());
  std::uint32_t stored = 0;
  const auto number =
      std::from_chars(checksum_line.data(), checksum_line.data() + checksum_line.size(), stored);
  const std::uint32_t sum = ByteSum(bytes.substr(0, data_size));
  if (checksum_line.empty() || number.ec != std::errc() ||
      number.ptr != checksum_line.data() + checksum_line.size()) {
    return not_settings("The checksum line " + std::to_string(kSettingsFileLines) +
                        " is not a number; the data sums to " + std::to_string(sum) + ".");
  }
  if (stored != sum) {
    result.checksum_found = sum;
    result.checksum_expected = stored;
    return not_settings("The checksum is " + std::to_string(sum) + "; the file says " +
                        std::to_string(stored) + ".");
  }

  EncoderConfig config;
  LineReader reader(lines);
  settings_lines::VisitDataLines(config, reader);
  if (!reader.error().empty()) {
    result.status = FileStatus::kBadValue;
    result.line = reader.line();
    result.reason = reader.error();
    return parsed;
  }
  // A loaded file is not shaded: every cell stays white until written again.
  parsed.config = std::move(config);
  return parsed;
}

}  // namespace corvex
