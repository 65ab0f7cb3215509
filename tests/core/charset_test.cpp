// The receiver's character set: the table against the values of the RDS
// basic character set (EN 50067 Annex E / IEC 62106), a few rows of every
// range and every code that differs from ASCII or is special; Windows-1252;
// rendering, encoding with fallbacks, decoding with base letters; and what a
// radio shows for a typed text under each wire setting.

#include "core/charset/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace corvex {
namespace {

// Windows-1252 bytes from a UTF-8 literal, for readable cases.
std::string W(std::string_view utf8) {
  const std::optional<std::string> bytes = Utf8ToWindows1252(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  return bytes.value_or(std::string());
}

TEST(RdsTable, MatchesTheStandardsValues) {
  struct Row {
    std::uint8_t code;
    char32_t shown;
  };
  // clang-format off
  const Row rows[] = {
      // Control codes.
      {0x0A, 0x000A}, {0x0B, 0x000B}, {0x0D, 0x000D}, {0x1F, 0x00AD},
      // Undefined codes.
      {0x00, kUndefinedShown}, {0x09, kUndefinedShown}, {0x0C, kUndefinedShown},
      {0x0E, kUndefinedShown}, {0x1E, kUndefinedShown}, {0x7F, kUndefinedShown},
      {0xFF, kUndefinedShown},
      // ASCII range, and the four codes that differ from ASCII.
      {0x20, U' '}, {0x21, U'!'}, {0x41, U'A'}, {0x5A, U'Z'}, {0x61, U'a'}, {0x7D, U'}'},
      {0x24, U'¤'}, {0x5E, U'―'}, {0x60, U'‖'}, {0x7E, U'¯'},
      // 0x80 row.
      {0x80, U'á'}, {0x82, U'é'}, {0x8A, U'Ñ'}, {0x8C, U'Ş'}, {0x8D, U'ß'}, {0x8F, U'Ĳ'},
      // 0x90 row.
      {0x90, U'â'}, {0x92, U'ê'}, {0x96, U'ô'}, {0x99, U'ü'}, {0x9D, U'ğ'}, {0x9E, U'ı'},
      // 0xA0 row: symbols.
      {0xA0, U'ª'}, {0xA1, U'α'}, {0xA3, U'‰'}, {0xA7, U'ő'}, {0xA8, U'π'}, {0xA9, U'€'},
      {0xAA, U'£'}, {0xAB, U'$'}, {0xAC, U'←'}, {0xAF, U'↓'},
      // 0xB0 row.
      {0xB0, U'º'}, {0xB3, U'³'}, {0xB5, U'İ'}, {0xB7, U'ű'}, {0xB9, U'¿'}, {0xBB, U'°'},
      {0xBF, U'§'},
      // 0xC0 and 0xD0 rows: capitals and their small letters.
      {0xC0, U'Á'}, {0xCB, U'Č'}, {0xCE, U'Ð'}, {0xCF, U'Ŀ'}, {0xD0, U'Â'}, {0xD9, U'Ü'},
      {0xDB, U'č'}, {0xDE, U'đ'},
      // 0xE0 and 0xF0 rows.
      {0xE0, U'Ã'}, {0xE4, U'ŷ'}, {0xE9, U'Ŋ'}, {0xEF, U'ð'}, {0xF0, U'ã'}, {0xF4, U'ŵ'},
      {0xFC, U'ś'}, {0xFE, U'ŧ'},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(kRdsToUnicode[row.code], row.shown) << std::hex << int{row.code};
  }
}

TEST(RdsTable, EveryDefinedCharacterHasOneCode) {
  // The reverse look-up gives back the code of every defined character: no
  // character stands at two codes, so a round trip cannot drift.
  int defined = 0;
  for (int code = 0; code < 256; ++code) {
    const char32_t ch = kRdsToUnicode[static_cast<std::size_t>(code)];
    if (ch == kUndefinedShown) continue;
    ++defined;
    EXPECT_EQ(RdsByteOf(ch), std::optional<std::uint8_t>(static_cast<std::uint8_t>(code)))
        << std::hex << code;
  }
  EXPECT_EQ(defined, 4 + 95 + 127);  // the control codes, 0x20-0x7E, 0x80-0xFE
  for (char32_t lacking : {U'^', U'`', U'~', U'’', U'–', U'…', U'Ł', U'\u00A0'}) {
    EXPECT_FALSE(RdsByteOf(lacking).has_value()) << static_cast<std::uint32_t>(lacking);
  }
}

TEST(Windows1252, TableAndUtf8BothWays) {
  struct Row {
    std::uint8_t byte;
    char32_t ch;
  };
  const Row rows[] = {{0x41, U'A'},     {0x80, U'€'}, {0x85, U'…'}, {0x8A, U'Š'},
                      {0x92, U'’'},     {0x96, U'–'}, {0x9F, U'Ÿ'}, {0xA0, U'\u00A0'},
                      {0xDF, U'ß'},     {0xE9, U'é'}, {0xFF, U'ÿ'}, {0x81, U'\u0081'},
                      {0x9D, U'\u009D'}};
  for (const Row& row : rows) {
    EXPECT_EQ(kWindows1252ToUnicode[row.byte], row.ch) << std::hex << int{row.byte};
    EXPECT_EQ(Windows1252ByteOf(row.ch), std::optional<std::uint8_t>(row.byte));
  }
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(one)), one) << b;
  }
  EXPECT_FALSE(Windows1252ByteOf(U'ő').has_value());
  EXPECT_FALSE(Utf8ToWindows1252("Łódź").has_value()) << "Ł and ź are not in the code page";
  EXPECT_FALSE(Utf8ToWindows1252("\xC3").has_value()) << "cut short";
  EXPECT_FALSE(Utf8ToWindows1252("\xC0\xA9").has_value()) << "overlong";
  EXPECT_FALSE(Utf8ToWindows1252("\xE0\x80\xA9").has_value()) << "overlong";
  EXPECT_FALSE(Utf8ToWindows1252("\xA9").has_value()) << "no lead byte";
}

TEST(RenderRds, WhatADisplayShows) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"Caf\xE9", "CafŊ"},                // é typed in Windows-1252
      {"\x80\x92\x96\x99\x8D", "áêôüß"},  // € ’ – ü ß typed in Windows-1252
      {"$5 ^ ~ `", "¤5 ― ¯ ‖"},
      {"News\x0D"
       "after",
       "News"},                      // nothing after the end of text
      {"Head\x0Bline", "Headline"},  // the headline mark shows nothing
      {"Line\x0Atwo", "Line two"},   // a line feed on one line
      {"soft\x1Fhyphen", "softhyphen"},
      {std::string("A\0B", 3) + "\x7F\xFF", "A\uFFFDB\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderRds(c.bytes), c.shown) << c.shown;
}

TEST(EncodeRds, TranslatesAndFallsBack) {
  struct Case {
    std::string typed_utf8;
    std::string bytes;
    std::vector<Substitution> substitutions;
  };
  const Case cases[] = {
      {"Café", "Caf\x82", {}},
      {"Grüße €5 $",
       "Gr\x99\x8D"
       "e \xA9"
       "5 \xAB",
       {}},
      {"Škoda Ž", "\xCCkoda \xCD", {}},
      {"It’s", "It's", {{2, U'’', "'", true}}},
      {"‘a’ “b” –—…",
       "'a' \"b\" --...",
       {{0, U'‘', "'", true},
        {2, U'’', "'", true},
        {4, U'“', "\"", true},
        {6, U'”', "\"", true},
        {8, U'–', "-", true},
        {9, U'—', "-", true},
        {10, U'…', "...", true}}},
      {"a^b~", "a?b?", {{1, U'^', "?", false}, {3, U'~', "?", false}}},
      {"™ ƒ", "? ?", {{0, U'™', "?", false}, {2, U'ƒ', "?", false}}},
      {"x\x01y", "x?y", {{1, U'\x01', "?", false}}},
  };
  for (const Case& c : cases) {
    const EncodedRds encoded = EncodeRds(W(c.typed_utf8));
    EXPECT_EQ(encoded.bytes, c.bytes) << c.typed_utf8;
    EXPECT_EQ(encoded.substitutions, c.substitutions) << c.typed_utf8;
  }
}

TEST(DecodeRds, KeepsWhatWindows1252HasAndNamesTheRest) {
  // Every character of Windows-1252 that the RDS table holds comes back as
  // it was sent.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const EncodedRds encoded = EncodeRds(one);
    if (!encoded.substitutions.empty()) continue;
    const DecodedRds decoded = DecodeRds(encoded.bytes);
    EXPECT_EQ(decoded.text, one) << b;
    EXPECT_TRUE(decoded.unmapped.empty()) << b;
  }

  struct Case {
    std::string bytes;
    std::string text;
    std::vector<UnmappedCode> unmapped;
  };
  const Case cases[] = {
      {"Gda\xB6sk", "Gdansk", {{3, 0xB6, 'n'}}},
      {"\xA7\xCB\xDB\xE4",
       "oCcy",
       {{0, 0xA7, 'o'}, {1, 0xCB, 'C'}, {2, 0xDB, 'c'}, {3, 0xE4, 'y'}}},
      {"\xA1\xA8\xAC\x5E",
       "????",
       {{0, 0xA1, '?'}, {1, 0xA8, '?'}, {2, 0xAC, '?'}, {3, 0x5E, '?'}}},
      {std::string("\x00\x7F\xFF", 3), "???", {{0, 0x00, '?'}, {1, 0x7F, '?'}, {2, 0xFF, '?'}}},
      {"\x8D\xAB\x24", W("ß$¤"), {}},
  };
  for (const Case& c : cases) {
    const DecodedRds decoded = DecodeRds(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << c.text;
    EXPECT_EQ(decoded.unmapped, c.unmapped) << c.text;
  }
}

TEST(WireCharsetTranslation, Windows1252IsBytesAsTheyAre) {
  const std::string all = [] {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
  }();
  EXPECT_EQ(ToWire(all, WireCharset::kWindows1252), all);
  EXPECT_EQ(FromWire(all, WireCharset::kWindows1252).text, all);
  EXPECT_TRUE(FromWire(all, WireCharset::kWindows1252).unmapped.empty());
  EXPECT_EQ(ToWire(W("Café"), WireCharset::kRds), "Caf\x82");
  EXPECT_EQ(FromWire("Caf\x82", WireCharset::kRds).text, W("Café"));
}

TEST(ViewOnRadio, NamesEveryCharacterShownOtherwise) {
  struct Case {
    std::string typed_utf8;
    WireCharset charset;
    std::string shown;
    std::vector<ShownDifferently> differences;
  };
  const auto W1252 = WireCharset::kWindows1252;
  const auto Rds = WireCharset::kRds;
  const Case cases[] = {
      {"Café", W1252, "CafŊ", {{3, "é", "Ŋ"}}},
      {"ü € ’ –", W1252, "ś á ê ô", {{0, "ü", "ś"}, {2, "€", "á"}, {4, "’", "ê"}, {6, "–", "ô"}}},
      {"$1", W1252, "¤1", {{0, "$", "¤"}}},
      {"RADIO 1", W1252, "RADIO 1", {}},
      {"Café", Rds, "Café", {}},
      {"It’s…", Rds, "It's...", {{2, "’", "'"}, {4, "…", "..."}}},
      {"™", Rds, "?", {{0, "™", "?"}}},
  };
  for (const Case& c : cases) {
    const RadioView view = ViewOnRadio(W(c.typed_utf8), c.charset);
    EXPECT_EQ(view.shown, c.shown) << c.typed_utf8;
    EXPECT_EQ(view.differences, c.differences) << c.typed_utf8;
  }
  // A look-alike that pushes the last characters of a PS segment past its
  // eight bytes: they are not shown.
  const RadioView pushed = ViewOnRadio(W("Wait…OK"), WireCharset::kRds, 8);
  EXPECT_EQ(pushed.shown, "Wait...O");
  EXPECT_EQ(pushed.differences, (std::vector<ShownDifferently>{{4, "…", "..."}, {6, "K", ""}}));

  // The end of text under rds: what follows is not shown at all.
  const RadioView cut = ViewOnRadio(std::string("AB\x0D"
                                                "C",
                                                4),
                                    WireCharset::kRds);
  EXPECT_EQ(cut.shown, "AB");
  ASSERT_EQ(cut.differences.size(), 1u);
  EXPECT_EQ(cut.differences[0], (ShownDifferently{3, "C", ""}));
}

}  // namespace
}  // namespace corvex
