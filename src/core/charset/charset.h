#pragma once
// What a radio makes of the bytes the encoder broadcasts. Receivers decode PS
// and RadioText with the RDS basic character set (EN 50067 Annex E, IEC 62106),
// not with Windows-1252, in which the model keeps its texts: apart from ASCII
// only a handful of codes mean the same in both ("Café" typed as E9 shows as
// "CafŊ"). This header holds the receiver's 256-entry table, the Windows-1252
// table, and the three conversions the wire and the checks need:
//   RenderRds  RDS bytes -> what a one-line display shows (UTF-8)
//   EncodeRds  a Windows-1252 text -> RDS bytes, with fallbacks
//   DecodeRds  RDS bytes -> a Windows-1252 text, naming what it could not keep
// All are table look-ups; none allocates beyond its result (and its list of
// exceptions, only when there are any), so they can run on every keystroke
// and every preview tick.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

namespace corvex {

// What a display shows for a code the RDS table leaves undefined (0x00-0x09,
// 0x0C, 0x0E-0x1E, 0x7F, 0xFF): U+FFFD, so that it stands out.
inline constexpr char32_t kUndefinedShown = 0xFFFD;
// The RDS byte that stands for a character the table lacks and that has no
// fallback: "?" shows on every receiver.
inline constexpr std::uint8_t kRdsSubstitute = 0x3F;

// The control codes of the RDS table.
inline constexpr std::uint8_t kRdsLineFeed = 0x0A;       // preferred line break
inline constexpr std::uint8_t kRdsEndOfHeadline = 0x0B;  // ends the headline part
inline constexpr std::uint8_t kRdsEndOfText = 0x0D;      // nothing after it is shown
inline constexpr std::uint8_t kRdsSoftHyphen = 0x1F;     // a hyphen only at a line break

// The receiver's table: the Unicode character of each RDS byte, the control
// codes as their own code points (U+000A, U+000B, U+000D, and U+00AD for the
// soft hyphen), kUndefinedShown where the table has no character. 0x8D is ß,
// as stations mean it (some tables print it as β).
extern const std::array<char32_t, 256> kRdsToUnicode;
// Windows-1252: the Unicode character of each byte. The five codes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// controls of the same value, as web browsers read them.
extern const std::array<char32_t, 256> kWindows1252ToUnicode;

// The RDS byte of a character, or nothing when the table lacks it. The
// control code points map to their control codes.
std::optional<std::uint8_t> RdsByteOf(char32_t ch);
// The Windows-1252 byte of a character, or nothing when the code page lacks it.
std::optional<std::uint8_t> Windows1252ByteOf(char32_t ch);

// Appends a character as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);
// The UTF-8 character that starts at `i`, moving `i` past it; nothing for a
// byte that starts no valid character (overlong forms, surrogates and code
// points above U+10FFFF included), moving `i` one byte on.
std::optional<char32_t> DecodeUtf8At(std::string_view text, std::size_t& i);
// A Windows-1252 text as UTF-8.
std::string Windows1252ToUtf8(std::string_view text);
// A UTF-8 text as Windows-1252 bytes; nothing when it holds a character the
// code page lacks or is not valid UTF-8.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

// What a one-line receiver display shows for RDS bytes, as UTF-8: each byte
// through the table, a line feed as a blank, the end-of-headline mark and the
// soft hyphen as nothing, and nothing from the end-of-text code on.
std::string RenderRds(std::string_view bytes);
// The same for one byte out of context (the end-of-text code as nothing).
std::string RenderRdsByte(std::uint8_t byte);

// One character of a text that went out as something else.
struct Substitution {
  std::size_t position = 0;  // byte index in the Windows-1252 text
  char32_t typed = 0;        // the character as typed
  std::string sent;          // the RDS bytes that stand for it
  bool fallback = false;     // true: a look-alike (’ -> '); false: kRdsSubstitute
  friend bool operator==(const Substitution&, const Substitution&) = default;
};

struct EncodedRds {
  std::string bytes;
  std::vector<Substitution> substitutions;  // in text order
  friend bool operator==(const EncodedRds&, const EncodedRds&) = default;
};

// A Windows-1252 text as RDS bytes. A character the table lacks goes out as
// its look-alike where there is one (’ ‘ ` ´ -> ', “ ” „ « » -> ", ‚ -> ,
// – — -> -, … -> ..., no-break space -> blank), else as kRdsSubstitute; each
// such character is named in the result. The result can be longer than the
// text (… becomes three bytes).
EncodedRds EncodeRds(std::string_view text);

// One character read from the encoder that Windows-1252 lacks.
struct UnmappedCode {
  std::size_t position = 0;  // byte index in the RDS bytes and in the text
  std::uint8_t code = 0;     // the RDS byte
  char stored = '?';         // what the text keeps: the base letter, or "?"
  friend bool operator==(const UnmappedCode&, const UnmappedCode&) = default;
};

struct DecodedRds {
  std::string text;  // Windows-1252, one byte per RDS byte
  std::vector<UnmappedCode> unmapped;
  friend bool operator==(const DecodedRds&, const DecodedRds&) = default;
};

// RDS bytes as a Windows-1252 text, byte for byte: the character of each
// code where the code page has it (control codes included), else its base
// letter (ő -> o, Č -> C, ŷ -> y) or "?" (α, π, the arrows, undefined codes),
// each such place named.
DecodedRds DecodeRds(std::string_view bytes);

// A text of the model as it travels under a wire setting, and back.
std::string ToWire(std::string_view text, WireCharset charset);
DecodedRds FromWire(std::string_view bytes, WireCharset charset);

// One character a radio shows differently from what was typed.
struct ShownDifferently {
  std::size_t position = 0;  // byte index in the Windows-1252 text
  std::string typed;         // UTF-8
  std::string shown;         // UTF-8; empty when the radio shows nothing for it
  friend bool operator==(const ShownDifferently&, const ShownDifferently&) = default;
};

struct RadioView {
  std::string shown;  // what a radio shows for the whole text, UTF-8
  std::vector<ShownDifferently> differences;
  bool Same() const { return differences.empty(); }
};

// What a radio shows for a text of the model (Windows-1252) under a wire
// setting, and every character it shows differently: under windows-1252 each
// byte goes out as it is and the radio reads it through the RDS table; under
// rds the text is translated and only the characters without an RDS code
// differ. A receiver stops at the end-of-text code, so what follows it is not
// shown at all; nor is what a look-alike pushes past `width` bytes (a PS
// segment carries 8, a RadioText 64).
RadioView ViewOnRadio(std::string_view text, WireCharset charset,
                      std::size_t width = std::string_view::npos);

// The tooltip of a marked character: "A radio shows: CafŊ".
inline constexpr char kRadioShowsPrefix[] = "A radio shows: ";

}  // namespace corvex

namespace corvex {

// What a PS or RadioText command needs of the text's travel: the wire
// setting, and where a read lists each place it met codes Windows-1252 lacks
// (one line each, reported once the read has succeeded; may be null).
struct TextWire {
  WireCharset charset = WireCharset::kWindows1252;
  std::vector<std::string>* notes = nullptr;
};

// The line that names such a place: `PSN page 3 segment 12: "Gdańsk" read
// as "Gdansk"` (UTF-8, trailing blanks left out), where `where` is the first
// part and `bytes` what the encoder sent.
std::string ReadNoteLine(std::string_view where, std::string_view bytes, const DecodedRds& kept);

}  // namespace corvex
