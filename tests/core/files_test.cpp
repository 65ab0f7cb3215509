// Settings files: the line layout and checksum of a start-up file, byte-exact
// round trips, and that an Open or Save that fails changes nothing — neither
// the settings nor the file on disk nor the current file name.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "fakes.h"
#include "filled_config.h"
#include "settings_text.h"
#include "temp_folder.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;
using testing::FakeUi;
using testing::ReadBytes;
using testing::SplitLines;
using testing::WithChecksum;
using testing::WriteBytes;

// What the open message shows after the path's line end: nothing for a file
// that is no settings file, the line's description for a bad value.
std::string Description(const ParsedSettings& parsed) {
  // A parse that produced settings has no message, so this yields empty; otherwise it keeps what
  // follows the first CRLF of the message, which is empty when the message ends at its line end.
  if (parsed.config) return {};
  const std::string message = MessageText(parsed.result);
  return message.substr(message.find("\r\n") + 2);
}

// Fixed clock handed to Open and New so their results do not depend on when the test runs; the
// date parts of the clock dialog expected after Open come from its first three fields.
constexpr LocalDateTime kNow{2026, 3, 5, 9, 7, 0, 4};

// Every field away from its default, as a file holds it: no shading (a file
// keeps none), and a check box in its third, grayed state.
EncoderConfig FullyFilled() {
  // Starts from the shared filled configuration and then removes what a file cannot carry, so a
  // parsed file can be compared with this value using plain equality.
  EncoderConfig c = testing::FilledConfig();
  c.basic.artificial = CheckState::kGrayed;
  // Shading flags are not stored in a file, so a parsed page always has them cleared; clearing
  // them here lets the round trip compare equal.
  for (PsPageGrid& page : c.ps.pages) page.filled.fill(false);
  c.radiotext.grid.filled.fill(false);
  return c;
}

// Each test gets its own temporary folder; listing its entries shows that a Save left no stray or
// temporary file behind.
class FilesTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
  std::vector<std::string> FolderEntries() const { return folder_.Entries(); }

  testing::TempFolder folder_{"corvex-files"};
};

// A session that has a file open and settings that must survive a failure.
Session OpenedSession(const std::string& name) {
  // Every part of the session is moved away from what Open or New would set, so a failure that
  // reset even one part shows up in ExpectSame.
  Session s;
  s.config = FullyFilled();
  // Shading on page index 2 is state that only the session holds; a failed Open that rebuilt the
  // settings from a file would lose it.
  s.config.ps.pages[2].filled.fill(true);
  s.view.main_tab = MainTab::kRadioText;
  // Page 7 and day 5 are not the defaults, which are 0, so a view reset cannot go unnoticed.
  s.view.ps_page = 7;
  s.view.schedule_day = 5;
  s.current_file_name = name;
  return s;
}

// Compares the three things an Open or Save must leave alone when it fails: the settings, the view
// and the current file name.
void ExpectSame(const Session& a, const Session& b) {
  EXPECT_EQ(a.config, b.config);
  EXPECT_EQ(a.view, b.view);
  EXPECT_EQ(a.current_file_name, b.current_file_name);
}

TEST(SettingsFormat, StartUpFileHasTheListedLinesAndA6993ByteDataPart) {
  const SettingsFileText file = WriteSettingsFile(EncoderConfig{});
  // An empty quote_field means the writer accepted every value; a refusal names the offending
  // field there.
  ASSERT_TRUE(file.quote_field.empty());
  const auto lines = SplitLines(file.bytes);
  // 1261 data lines plus a final checksum line, each ending in CRLF.
  ASSERT_EQ(lines.size(), 1262u);
  ASSERT_EQ(file.bytes.substr(file.bytes.size() - 2), "\r\n");
  const std::size_t data_size = file.bytes.size() - lines[1261].size() - 2;
  EXPECT_EQ(data_size, 6993u);
  // The checksum line holds the decimal text of SettingsSum computed over exactly that data part.
  EXPECT_EQ(lines[1261], std::to_string(testing::SettingsSum(file.bytes.substr(0, data_size))));

  // One-based line numbers with their exact texts: texts are quoted, numbers are bare, and
  // booleans are written #FALSE#. Page 1's PS block starts at 23, the schedule headers start at
  // 583, and the RadioText headers start at 1108.
  const std::pair<int, const char*> expected[] = {{1, "\"0000\""},
                                                  {2, "0"},
                                                  {3, "0"},
                                                  {6, "\"00:00\""},
                                                  {7, "\"01/01/05\""},
                                                  {8, "\"00:00  01/01/05\""},
                                                  {10, "24"},
                                                  {11, "#FALSE#"},
                                                  {16, "\"000.0\""},
                                                  {23, "\"1-10\""},
                                                  {28, "\"\""},
                                                  {78, "1"},  // page 1's loop delay
                                                  {79, "\"1-10\""},
                                                  {583, "\"Time\""},
                                                  {584, "\"Page\""},
                                                  {585, "\"Enabled\""},
                                                  {586, "\"00:00\""},
                                                  {587, "\"1\""},
                                                  {588, "\"No\""},
                                                  {1107, "\"No\""},
                                                  {1108, "\"Num\""},
                                                  {1111, "\"1\""},
                                                  {1112, "\"00\""},
                                                  {1260, "\"\""},
                                                  {1261, "#FALSE#"}};
  // Converts the one-based line number into the zero-based index of the split lines.
  for (const auto& [line, text] : expected) EXPECT_EQ(lines[line - 1], text) << "line " << line;

  // The start-up file must also read back to the default configuration.
  const ParsedSettings back = ParseSettingsFile(file.bytes);
  ASSERT_TRUE(back.config) << Description(back);
  EXPECT_EQ(*back.config, EncoderConfig{});
}

TEST(SettingsFormat, FullyFilledConfigRoundTripsByteIdentical) {
  const EncoderConfig filled = FullyFilled();
  const SettingsFileText first = WriteSettingsFile(filled);
  ASSERT_TRUE(first.quote_field.empty()) << first.error;
  EXPECT_EQ(SplitLines(first.bytes).size(), 1262u);
  const ParsedSettings back = ParseSettingsFile(first.bytes);
  ASSERT_TRUE(back.config) << Description(back);
  EXPECT_EQ(*back.config, filled);
  // Writing the parsed settings again reproduces the first file byte for byte, so the parser drops
  // nothing that the writer emits.
  EXPECT_EQ(WriteSettingsFile(*back.config).bytes, first.bytes);
}

TEST(SettingsFormat, EveryByteButQuoteAndLineBreaksRoundTripsInACell) {
  std::string all;
  // Collects all 253 byte values except the quote, CR and LF, which a cell cannot hold (see
  // ValuesTheControlsCannotHoldAreNotWritten).
  for (int b = 0x00; b <= 0xFF; ++b) {
    if (b != '"' && b != '\r' && b != '\n') all += static_cast<char>(b);
  }
  EncoderConfig config;
  // The PI code takes the last four of those bytes.
  config.basic.pi = all.substr(all.size() - 4);
  config.radiotext.grid.At(7, 2) = all;
  // Spreads the bytes one per PS segment, 50 to a page: byte i goes to page index (i / 50) %
  // kPsPages, segment i % 50. For example, i = 120 lands on page index 2 % kPsPages, segment 20.
  for (std::size_t i = 0; i < all.size(); ++i) {
    config.ps.Segment(static_cast<int>(i / 50) % kPsPages, static_cast<int>(i % 50)) =
        std::string(1, all[i]);
  }
  const SettingsFileText file = WriteSettingsFile(config);
  ASSERT_TRUE(file.quote_field.empty()) << file.error;
  const ParsedSettings back = ParseSettingsFile(file.bytes);
  ASSERT_TRUE(back.config) << Description(back);
  EXPECT_EQ(*back.config, config);
}

TEST(SettingsFormat, ShorterDataPartIsSummedWhole) {
  EncoderConfig config;
  // Single-character AF entries make lines shorter, so the data part falls below 6993 bytes. The
  // parse must still succeed, which shows that a shorter data part is summed in full.
  config.basic.af.fill("0");
  const SettingsFileText file = WriteSettingsFile(config);
  const auto lines = SplitLines(file.bytes);
  // Same data-part size derivation as in the start-up test: the file size minus the checksum line
  // and its CRLF.
  EXPECT_LT(file.bytes.size() - lines[1261].size() - 2, 6993u);
  const ParsedSettings back = ParseSettingsFile(file.bytes);
  ASSERT_TRUE(back.config) << Description(back);
  EXPECT_EQ(*back.config, config);
}

TEST(SettingsFormat, ValuesTheControlsCannotHoldAreNotWritten) {
  struct Case {
    void (*edit)(EncoderConfig&);
    std::string field;
    std::string error;
  };
  // Field names are one-based while the accessors are zero-based. Segment(2, 11) is "page 3,
  // segment 12". In the schedule, At(row, column) has row 1 at 00:00 and column 1 as Page, so
  // At(6, 1) on days[1] is "Tuesday, 05:00, Page".
  const Case cases[] = {
      {[](EncoderConfig& c) { c.basic.pi = "C\"01"; }, "PI code",
       "PI code holds a double quote (\"), which a settings file cannot store."},
      {[](EncoderConfig& c) { c.ps.Segment(2, 11) = "SAY \"HI"; }, "PS page 3, segment 12",
       "PS page 3, segment 12 holds a double quote (\"), which a settings file cannot store."},
      {[](EncoderConfig& c) { c.radiotext.grid.At(7, 2) = "A\rB"; }, "RadioText entry 7 text",
       "RadioText entry 7 text holds a line break, which a settings file cannot store."},
      {[](EncoderConfig& c) { c.schedule.days[1].At(6, 1) = "\n"; },
       "Schedule Tuesday, 05:00, Page",
       "Schedule Tuesday, 05:00, Page holds a line break, which a settings file cannot store."},
      {[](EncoderConfig& c) { c.basic.af[1] = "\"87.6"; }, "AF 2",
       "AF 2 holds a double quote (\"), which a settings file cannot store."},
      {[](EncoderConfig& c) { c.basic.program_type = 32; }, "Program Type",
       "Program Type holds 32, outside 0 to 31."},
      {[](EncoderConfig& c) { c.clock.ct_offset_index = -1; }, "CT offset",
       "CT offset holds -1, outside 0 to 48."},
  };
  // Each case edits a fresh filled configuration, so the edited field is the only value at fault.
  for (const Case& c : cases) {
    EncoderConfig config = FullyFilled();
    c.edit(config);
    const SettingsFileText file = WriteSettingsFile(config);
    EXPECT_EQ(file.quote_field, c.field);
    EXPECT_EQ(file.error, c.error);
    // A refused save yields no bytes at all, not a partial file.
    EXPECT_TRUE(file.bytes.empty());
  }
}

TEST(SettingsFormat, LinesThatDoNotConvertRefuseTheWholeFile) {
  struct Case {
    int line;
    std::string text;
    std::string error;
  };
  // Quoted text in a number line, bare text in a text line, out-of-range numbers and wrong-case
  // booleans each refuse the file. A value longer than 20 characters is shown as its first 20
  // followed by "...".
  const Case cases[] = {
      {2, "abc", "Line 2 (Traffic Program): \"abc\" is not a whole number."},
      {2, "\"1\"", "Line 2 (Traffic Program): \"1\" is not a whole number."},
      {2, "\"\"", "Line 2 (Traffic Program): \"\" is not a whole number."},
      {2, "\"", "Line 2 (Traffic Program): \"\"\" is not a whole number."},
      {2, "\"1", "Line 2 (Traffic Program): \"\"1\" is not a whole number."},
      {11, "\"#TRUE#\"", "Line 11 (Clock Enable): \"#TRUE#\" is neither #TRUE# nor #FALSE#."},
      {78, "\"" + std::string(30, '7') + "\"",
       "Line 78 (PS page 1 loop delay): \"77777777777777777777...\" is not a whole number."},
      {2, " 1", "Line 2 (Traffic Program): \" 1\" is not a whole number."},
      {2, "1.5", "Line 2 (Traffic Program): \"1.5\" is not a whole number."},
      {2, "-", "Line 2 (Traffic Program): \"-\" is not a whole number."},
      {2, "3", "Line 2 (Traffic Program): 3 is outside 0 to 2."},
      {3, "#MAYBE#", "Line 3 (Traffic Announcement): \"#MAYBE#\" is not a whole number."},
      {4, "32", "Line 4 (Program Type): 32 is outside 0 to 31."},
      {5, "-1", "Line 5 (Music / Speech): -1 is outside 0 to 1."},
      {10, "99999999999", "Line 10 (CT offset): 99999999999 is outside 0 to 48."},
      {11, "1", "Line 11 (Clock Enable): \"1\" is neither #TRUE# nor #FALSE#."},
      {1261, "#true#", "Line 1261 (RadioText Enable): \"#true#\" is neither #TRUE# nor #FALSE#."},
      {1, "0000", "Line 1 (PI code): a text must stand between double quotes, found \"0000\"."},
      {1, "\"0000", "Line 1 (PI code): the text has no closing double quote."},
      {1, "", "Line 1 (PI code): a text must stand between double quotes, found \"\"."},
      {78, "x", "Line 78 (PS page 1 loop delay): \"x\" is not a whole number."},
      {24, "1-10",
       "Line 24 (PS page 1, heading 2): a text must stand between double quotes, "
       "found \"1-10\"."},
      {23 + 56 * 2 + 5 + 2, "A",  // page 3, row 1, column 2: segment 21
       "Line 142 (PS page 3, segment 21): a text must stand between double quotes, found "
       "\"A\"."},
      {583 + 75 * 6 + 3 * 24 + 2, "Yes",
       "Line 1107 (Schedule Sunday, 23:00, Enabled): a text must stand between double quotes, "
       "found \"Yes\"."},
      {1108 + 3 * 7 + 2, std::string(30, 'z'),
       "Line 1131 (RadioText entry 7 text): a text must stand between double quotes, found "
       "\"zzzzzzzzzzzzzzzzzzzz...\"."},
  };
  // A valid filled file split into lines, used as the base for each single-line edit.
  const auto good = SplitLines(WriteSettingsFile(FullyFilled()).bytes);
  for (const Case& c : cases) {
    // Drops the checksum line; WithChecksum recomputes it, so the refusal can only come from the
    // edited value and never from a checksum mismatch.
    std::vector<std::string> lines(good.begin(), good.end() - 1);
    lines[c.line - 1] = c.text;
    const ParsedSettings parsed = ParseSettingsFile(WithChecksum(lines));
    EXPECT_FALSE(parsed.config) << c.line;
    EXPECT_EQ(Description(parsed), c.error);
    // A conversion failure is reported as kBadValue together with the one-based line it happened
    // on.
    EXPECT_EQ(parsed.result.status, FileStatus::kBadValue);
    EXPECT_EQ(parsed.result.line, c.line);
  }
}

TEST(SettingsFormat, TolerantLines) {
  struct Case {
    int line;
    std::string text;
    void (*expect)(const EncoderConfig&);
  };
  // Loop delays of -7, 0 and 150 all load as 1, while 99 loads unchanged. 78 + 56 is page 2's
  // delay line.
  const Case cases[] = {
      // A page whose first segment was unused can carry delay 0 in older files.
      {78, "0", [](const EncoderConfig& c) { EXPECT_EQ(c.ps.loop_delay[0], 1); }},
      {78 + 56, "150", [](const EncoderConfig& c) { EXPECT_EQ(c.ps.loop_delay[1], 1); }},
      {78, "-7", [](const EncoderConfig& c) { EXPECT_EQ(c.ps.loop_delay[0], 1); }},
      {78, "99", [](const EncoderConfig& c) { EXPECT_EQ(c.ps.loop_delay[0], 99); }},
      // Line 3: 0 releases TA, any other number presses it.
      {3, "0", [](const EncoderConfig& c) { EXPECT_FALSE(c.basic.traffic_announce); }},
      {3, "-1", [](const EncoderConfig& c) { EXPECT_TRUE(c.basic.traffic_announce); }},
      {3, "#TRUE#", [](const EncoderConfig& c) { EXPECT_TRUE(c.basic.traffic_announce); }},
      // A text ends at its closing quote; the rest of its line is not part of it.
      {1, "\"AB\"CD\"", [](const EncoderConfig& c) { EXPECT_EQ(c.basic.pi, "AB"); }},
      // No content checks: contents that convert load as they stand.
      {587, "\"0\"", [](const EncoderConfig& c) { EXPECT_EQ(c.schedule.days[0].At(1, 1), "0"); }},
      {28, "\"LONGER THAN EIGHT\"",
       [](const EncoderConfig& c) { EXPECT_EQ(c.ps.Segment(0, 0), "LONGER THAN EIGHT"); }},
  };
  const auto good = SplitLines(WriteSettingsFile(FullyFilled()).bytes);
  for (const Case& c : cases) {
    std::vector<std::string> lines(good.begin(), good.end() - 1);
    lines[c.line - 1] = c.text;
    const ParsedSettings parsed = ParseSettingsFile(WithChecksum(lines));
    // Every case must load, so the description is printed only to explain an unexpected refusal.
    ASSERT_TRUE(parsed.config) << c.line << ": " << Description(parsed);
    c.expect(*parsed.config);
  }
}

TEST(SettingsFormat, BrokenStructureIsRefused) {
  const std::string good = WriteSettingsFile(FullyFilled()).bytes;
  const auto lines = SplitLines(good);
  std::string lf_only;
  // The same lines rebuilt with LF-only line ends, which the parser refuses.
  for (const auto& line : lines) lf_only += line + "\n";
  std::string lone_cr = good;
  lone_cr.insert(lone_cr.find("\r\n") - 1, "\r");

  // Each fails as the checksum test does: no description.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"first 1000 lines", WithChecksum({lines.begin(), lines.begin() + 1000})},
      {"cut inside a line", good.substr(0, 5000)},
      {"LF line ends", lf_only},
      {"lone CR", lone_cr},
  };
  for (const auto& [name, bytes] : cases) {
    const ParsedSettings parsed = ParseSettingsFile(bytes);
    EXPECT_FALSE(parsed.config) << name;
    // These are not settings files at all, so the message carries nothing after the path's line
    // end.
    EXPECT_EQ(Description(parsed), "") << name;
  }
}

// The file is read up to its 1262nd line, whose line end may be missing;
// what follows it (an empty line added by a text editor) is not read.
TEST(SettingsFormat, WhatFollowsTheChecksumLineIsNotRead) {
  const EncoderConfig filled = FullyFilled();
  const std::string good = WriteSettingsFile(filled).bytes;
  const std::pair<const char*, std::string> cases[] = {
      {"no last line end", good.substr(0, good.size() - 2)},
      {"an empty line after it", good + "\r\n"},
      {"a further line", good + "0\r\n"},
  };
  for (const auto& [name, bytes] : cases) {
    const ParsedSettings parsed = ParseSettingsFile(bytes);
    ASSERT_TRUE(parsed.config) << name << ": " << Description(parsed);
    EXPECT_EQ(*parsed.config, filled) << name;
  }
  // The checksum line itself must still be whole.
  EXPECT_FALSE(ParseSettingsFile(good.substr(0, good.size() - 3)).config);
}

// The checksum covers only the first 6993 bytes of the data part. A filled file's data part is
// longer, so a change past that point loads unnoticed.
TEST(SettingsFormat, ChangeInTheFirst6993BytesFailsTheChecksumAndAfterThemNot) {
  const std::string good = WriteSettingsFile(FullyFilled()).bytes;
  ASSERT_GT(good.find("\r\n", 7000), 7000u);
  // Change a text byte: positions inside quoted texts keep the file's shape.
  for (std::size_t pos :
       {std::size_t{1}, std::size_t{3000}, std::size_t{6992}, std::size_t{7100}}) {
    std::size_t at = pos;
    while (good[at] == '"' || good[at] == '\r' || good[at] == '\n' || good[at - 1] == '\n') ++at;
    std::string changed = good;
    // Choosing between 'Q' and 'R' guarantees that the byte really changes.
    changed[at] = good[at] == 'Q' ? 'R' : 'Q';
    const ParsedSettings parsed = ParseSettingsFile(changed);
    if (at < 6993) {
      EXPECT_FALSE(parsed.config) << at;
      EXPECT_EQ(Description(parsed), "") << at;  // a checksum failure has no description
    } else {
      ASSERT_TRUE(parsed.config) << at << ": " << Description(parsed);
      // A change beyond the checksummed bytes still alters a value, so the loaded settings differ
      // from what was written.
      EXPECT_NE(*parsed.config, FullyFilled());
    }
  }
}

TEST_F(FilesTest, SaveThenOpenRestoresEverySettingAsWhite) {
  const std::string path = PathOf("station.cvx");
  Session saved = OpenedSession("");
  // Pressed before saving; the expected result below has it released, because Open never restores
  // it from a file.
  saved.config.basic.traffic_announce = true;
  FakeUi ui;
  // Saving to a path also makes that path the current file name.
  ASSERT_TRUE(SaveSettingsTo(saved, ui, path));
  EXPECT_EQ(saved.current_file_name, path);
  EXPECT_EQ(CaptionText(saved), "Velmora Corvex - " + path);
  EXPECT_EQ(ReadBytes(path), WriteSettingsFile(saved.config).bytes);
  // The folder holds only the saved file, so no temporary file was left behind.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"station.cvx"});

  Session opened = OpenedSession("other.cvx");
  // Reset before Open so that the dialog values checked below can only have been set by Open.
  opened.view.clock_dialog = ClockDialogState{};
  ui.open_choices.push_back(path);
  // OpenSettings takes its path from the queued open-dialog answer.
  ASSERT_TRUE(OpenSettings(opened, ui, kNow));
  EncoderConfig expected = FullyFilled();  // no shading; TA always released by a file
  EXPECT_EQ(opened.config, expected);
  EXPECT_EQ(opened.current_file_name, path);
  EXPECT_EQ(opened.view.main_tab, MainTab::kBasic);
  EXPECT_EQ(opened.view.ps_page, 0);
  EXPECT_EQ(opened.view.schedule_day, 0);
  // The dialog: time from the file's RDSTime, date the PC's.
  EXPECT_EQ(opened.view.clock_dialog, (ClockDialogState{2026, 3, 5, 13, 45}));
  EXPECT_TRUE(ui.messages.empty());
  // A successful Open signals a change with Section::kAll and -1.
  EXPECT_NE(std::find(ui.changes.begin(), ui.changes.end(), std::pair{Section::kAll, -1}),
            ui.changes.end());
}

// Open refuses before anything changes: the settings, the shading, the view,
// the file name and the caption stay, and one message names the file and
// what stopped the reading (nothing after the line end when the file is no
// settings file at all).
TEST_F(FilesTest, FailedOpenChangesNothing) {
  const std::string good = WriteSettingsFile(FullyFilled()).bytes;
  auto lines = SplitLines(good);
  // Drops the checksum line so that WithChecksum can rebuild it for edited lines.
  lines.pop_back();
  auto text_in_line_2 = lines;
  text_in_line_2[1] = "\"abc\"";
  std::string tampered = good;
  tampered[2] = 'X';  // "C201" -> "CX01": the checksum no longer matches
  const std::size_t data_end = good.rfind("\r\n", good.size() - 3) + 2;  // end of line 1261
  // A fixed seed makes the random bytes the same on every run.
  std::mt19937 random(20261212);
  std::string binary(good.size(), '\0');
  for (char& ch : binary) ch = static_cast<char>(random() & 0xFF);
  std::string binary_lines;  // 1262 lines of bytes without line breaks
  for (int line = 0; line < kSettingsFileLines; ++line) {
    // Each line gets twelve bytes from 0x80 to 0xFF with no CR or LF, so the file has the right
    // line count but no value that converts.
    for (int i = 0; i < 12; ++i) binary_lines += static_cast<char>(0x80 + random() % 0x80);
    binary_lines += "\r\n";
  }

  const std::string big = PathOf("big.cvx");
  WriteBytes(big, good);
  // 100 MiB is 104857600 bytes, which is above the 16777216-byte limit named in the expected
  // message.
  fs::resize_file(big, 100u * 1024u * 1024u);  // sparse: no 100 MB written

  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // written to <name>.cvx; none: no such file
    std::string description;
  };
  const Case cases[] = {
      {"checksum", tampered, ""},
      {"text-in-integer", WithChecksum(text_in_line_2),
       "Line 2 (Traffic Program): \"abc\" is not a whole number."},
      {"short", good.substr(0, 100), ""},
      {"missing", std::nullopt, "The file does not exist."},
      {"empty", "", ""},
      {"cut in the first line", good.substr(0, 3), ""},
      {"cut in the middle", good.substr(0, good.size() / 2), ""},
      {"cut before the checksum line", good.substr(0, data_end), ""},
      {"cut inside the checksum line", good.substr(0, data_end + 2), ""},
      {"700 lines and their checksum", WithChecksum({lines.begin(), lines.begin() + 700}), ""},
      {"random bytes", binary, ""},
      {"1262 lines of binary", binary_lines, ""},
      {"NUL bytes", std::string(good.size(), '\0'), ""},
  };
  std::vector<std::pair<std::string, std::string>> attempts;  // path, description
  for (const Case& c : cases) {
    const std::string path = PathOf(c.name + ".cvx");
    // The "missing" case writes nothing, so its path does not exist.
    if (c.bytes) WriteBytes(path, *c.bytes);
    attempts.emplace_back(path, c.description);
  }
  // These two paths cannot be built from bytes in the table, so they are added afterwards.
  attempts.emplace_back(big,
                        "The file is too large for a settings file (104857600 bytes; at "
                        "most 16777216).");
  // The test folder itself, opened as if it were a file.
  attempts.emplace_back(folder_.path().string(), "This is a folder, not a settings file.");

  for (const auto& [path, description] : attempts) {
    SCOPED_TRACE(path);
    Session s = OpenedSession("previous.cvx");
    const Session before = s;
    FakeUi ui;
    // OpenSettingsFile is given the path directly, so no open dialog is involved.
    EXPECT_FALSE(OpenSettingsFile(s, ui, kNow, path));
    ExpectSame(s, before);
    EXPECT_EQ(CaptionText(s), "Velmora Corvex - previous.cvx");
    // Exactly one message, made of the fixed prefix, the path, CRLF and the description.
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error opening file " + path + "\r\n" + description});
    // A refused Open signals no change to any section.
    EXPECT_TRUE(ui.changes.empty());
  }
}

TEST_F(FilesTest, CancelledDialogsChangeNothingAndWriteNothing) {
  Session s = OpenedSession("");
  const Session before = s;
  FakeUi ui;  // every dialog answers "" (cancelled)
  EXPECT_FALSE(OpenSettings(s, ui, kNow));
  // With no current file name, Save asks for one like Save As does; the cancelled answer makes it
  // fail.
  EXPECT_FALSE(SaveSettings(s, ui));
  EXPECT_FALSE(SaveSettingsAs(s, ui));
  ExpectSame(s, before);
  EXPECT_TRUE(ui.messages.empty());
  // Nothing was written to the folder, not even a temporary file.
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(FilesTest, NewClearsEverythingAndTheNextSaveAsksForAName) {
  Session s = OpenedSession(PathOf("old.cvx"));
  FakeUi ui;
  // New takes kNow but does not use it for the clock texts, which come out as the fixed values
  // checked below.
  EXPECT_TRUE(NewSettings(s, ui, kNow));
  EXPECT_EQ(s.current_file_name, "");
  EXPECT_EQ(CaptionText(s), "Velmora Corvex");
  EXPECT_EQ(s.config.clock.rds_text, "00:00  01/01/80");
  EncoderConfig cleared;
  // A cleared configuration equals the default one except for its clock: fixed texts, offset index
  // 24 and an unchecked enable.
  cleared.clock = ClockSettings{"00:00", "01/01/80", "00:00  01/01/80", 24, CheckState::kUnchecked};
  EXPECT_EQ(s.config, cleared);
  EXPECT_EQ(s.view.main_tab, MainTab::kBasic);
  EXPECT_EQ(s.view.ps_page, 0);
  EXPECT_EQ(s.view.schedule_day, 0);
  // New signals changes to all settings, the selection and the file name.
  for (Section section : {Section::kAll, Section::kSelection, Section::kFile}) {
    EXPECT_NE(std::find(ui.changes.begin(), ui.changes.end(), std::pair{section, -1}),
              ui.changes.end());
  }

  // With the name cleared, the first Save must take its name from the save dialog.
  ui.save_choices.push_back(PathOf("new.cvx"));
  EXPECT_TRUE(SaveSettings(s, ui));
  EXPECT_EQ(s.current_file_name, PathOf("new.cvx"));
  // Now the name is known: Save writes it again without asking.
  s.config.basic.pi = "FFFF";
  // Had Save asked again, the empty dialog queue would answer "" and Save would fail, so success
  // shows it reused the known name.
  EXPECT_TRUE(SaveSettings(s, ui));
  EXPECT_TRUE(ui.save_choices.empty());
  // The second Save overwrote the file with the edited PI code.
  EXPECT_EQ(ReadBytes(PathOf("new.cvx")), WriteSettingsFile(s.config).bytes);
}

TEST_F(FilesTest, RefusedSaveNamesTheFieldAndKeepsTheOldFile) {
  const std::string path = PathOf("kept.cvx");
  Session s = OpenedSession("");
  FakeUi ui;
  // Writes the first version of the file, which the refused Save must leave untouched.
  ASSERT_TRUE(SaveSettingsTo(s, ui, path));
  const std::string old_bytes = ReadBytes(path);

  s.config.ps.Segment(2, 11) = "SAY \"HI";
  // The writer refuses the quote before the file is touched, so the old bytes stay on disk.
  EXPECT_FALSE(SaveSettings(s, ui));
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"Error saving file " + path +
                                     "\r\nPS page 3, segment 12 holds a double quote (\"), which a "
                                     "settings file cannot store."});
  EXPECT_EQ(ReadBytes(path), old_bytes);
  EXPECT_EQ(s.current_file_name, path);
  // A refused Save leaves no temporary file beside the kept one.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kept.cvx"});
}

TEST_F(FilesTest, FailedSaveAsReturnsToTheNameBeforeIt) {
  const std::string path = PathOf("kept.cvx");
  Session s = OpenedSession(path);
  FakeUi ui;
  WriteBytes(PathOf("blocker"), "a file, not a folder");
  // A path under a regular file cannot be created, so the write itself fails.
  const std::string impossible = PathOf("blocker") + "/new.cvx";
  ui.save_choices.push_back(impossible);
  EXPECT_FALSE(SaveSettingsAs(s, ui));
  // The name held before Save As is restored once the write fails.
  EXPECT_EQ(s.current_file_name, path);
  ASSERT_EQ(ui.messages.size(), 1u);
  // A prefix check with rfind at position 0: only the beginning of the message is fixed.
  EXPECT_EQ(ui.messages[0].rfind("Error saving file " + impossible + "\r\nThe file cannot be ", 0),
            0u)
      << ui.messages[0];
}

TEST_F(FilesTest, SaveOverAFolderOrAProtectedFileLeavesThemAndNoTemporaryFile) {
  const std::string folder = PathOf("folder.cvx");
  fs::create_directory(folder);
  const std::string protected_file = PathOf("protected.cvx");
  WriteBytes(protected_file, "old contents");
  // Read-only permissions for owner and group, so that replacing the file must fail.
  fs::permissions(protected_file, fs::perms::owner_read | fs::perms::group_read);

  const std::pair<std::string, std::string> cases[] = {
      {folder, "This is a folder, not a settings file."},
      {protected_file, "The file is write-protected."}};
  for (const auto& [path, description] : cases) {
    Session s = OpenedSession("previous.cvx");
    FakeUi ui;
    EXPECT_FALSE(SaveSettingsTo(s, ui, path));
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error saving file " + path + "\r\n" + description});
    // A failed Save keeps the previous name instead of taking the refused path.
    EXPECT_EQ(s.current_file_name, "previous.cvx");
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(ReadBytes(protected_file), "old contents");
  // Only the two prepared entries remain, so neither attempt left a temporary file.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"folder.cvx", "protected.cvx"}));
}

}  // namespace
}  // namespace corvex
