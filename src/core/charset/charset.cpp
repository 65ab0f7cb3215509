#include "core/charset/charset.h"

#include <algorithm>
#include <utility>

namespace corvex {

namespace {

constexpr char32_t U = kUndefinedShown;

// clang-format off
// Codes 0x00-0x1F: only the four control codes are defined.
constexpr std::array<char32_t, 32> kRdsControls{
    U, U, U, U, U, U, U, U, U, U, 0x000A, 0x000B, U, 0x000D, U, U,
    U, U, U, U, U, U, U, U, U, U, U,      U,      U, U,      U, 0x00AD};

// Codes 0x80-0xFF of the RDS basic table, row by row.
constexpr std::array<char32_t, 128> kRdsUpper{
    // 0x80: á à é è í ì ó ò ú ù Ñ Ç Ş ß ¡ Ĳ
    0x00E1, 0x00E0, 0x00E9, 0x00E8, 0x00ED, 0x00EC, 0x00F3, 0x00F2,
    0x00FA, 0x00F9, 0x00D1, 0x00C7, 0x015E, 0x00DF, 0x00A1, 0x0132,
    // 0x90: â ä ê ë î ï ô ö û ü ñ ç ş ğ ı ĳ
    0x00E2, 0x00E4, 0x00EA, 0x00EB, 0x00EE, 0x00EF, 0x00F4, 0x00F6,
    0x00FB, 0x00FC, 0x00F1, 0x00E7, 0x015F, 0x011F, 0x0131, 0x0133,
    // 0xA0: ª α © ‰ Ğ ě ň ő π € £ $ ← ↑ → ↓
    0x00AA, 0x03B1, 0x00A9, 0x2030, 0x011E, 0x011B, 0x0148, 0x0151,
    0x03C0, 0x20AC, 0x00A3, 0x0024, 0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0: º ¹ ² ³ ± İ ń ű µ ¿ ÷ ° ¼ ½ ¾ §
    0x00BA, 0x00B9, 0x00B2, 0x00B3, 0x00B1, 0x0130, 0x0144, 0x0171,
    0x00B5, 0x00BF, 0x00F7, 0x00B0, 0x00BC, 0x00BD, 0x00BE, 0x00A7,
    // 0xC0: Á À É È Í Ì Ó Ò Ú Ù Ř Č Š Ž Ð Ŀ
    0x00C1, 0x00C0, 0x00C9, 0x00C8, 0x00CD, 0x00CC, 0x00D3, 0x00D2,
    0x00DA, 0x00D9, 0x0158, 0x010C, 0x0160, 0x017D, 0x00D0, 0x013F,
    // 0xD0: Â Ä Ê Ë Î Ï Ô Ö Û Ü ř č š ž đ ŀ
    0x00C2, 0x00C4, 0x00CA, 0x00CB, 0x00CE, 0x00CF, 0x00D4, 0x00D6,
    0x00DB, 0x00DC, 0x0159, 0x010D, 0x0161, 0x017E, 0x0111, 0x0140,
    // 0xE0: Ã Å Æ Œ ŷ Ý Õ Ø Þ Ŋ Ŕ Ć Ś Ź Ŧ ð
    0x00C3, 0x00C5, 0x00C6, 0x0152, 0x0177, 0x00DD, 0x00D5, 0x00D8,
    0x00DE, 0x014A, 0x0154, 0x0106, 0x015A, 0x0179, 0x0166, 0x00F0,
    // 0xF0: ã å æ œ ŵ ý õ ø þ ŋ ŕ ć ś ź ŧ, 0xFF undefined
    0x00E3, 0x00E5, 0x00E6, 0x0153, 0x0175, 0x00FD, 0x00F5, 0x00F8,
    0x00FE, 0x014B, 0x0155, 0x0107, 0x015B, 0x017A, 0x0167, U};
// clang-format on

constexpr std::array<char32_t, 256> BuildRdsTable() {
  std::array<char32_t, 256> table{};
  for (std::size_t i = 0; i < 32; ++i) table[i] = kRdsControls[i];
  // 0x20-0x7E: ASCII but for four codes.
  for (std::size_t i = 0x20; i < 0x7F; ++i) table[i] = static_cast<char32_t>(i);
  table[0x24] = 0x00A4;  // ¤ currency sign ($ is 0xAB)
  table[0x5E] = 0x2015;  // ― horizontal bar
  table[0x60] = 0x2016;  // ‖ double vertical line
  table[0x7E] = 0x00AF;  // ¯ overline
  table[0x7F] = U;
  for (std::size_t i = 0; i < 128; ++i) table[0x80 + i] = kRdsUpper[i];
  return table;
}

// Windows-1252 0x80-0x9F; the rest is Latin-1.
// clang-format off
constexpr std::array<char32_t, 32> k1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// clang-format on

constexpr std::array<char32_t, 256> Build1252Table() {
  std::array<char32_t, 256> table{};
  for (std::size_t i = 0; i < 256; ++i) table[i] = static_cast<char32_t>(i);
  for (std::size_t i = 0; i < 32; ++i) table[0x80 + i] = k1252High[i];
  return table;
}

// A character and its byte, sorted by character for a binary search.
struct Reverse {
  char32_t ch;
  std::uint8_t byte;
};

template <std::size_t N>
constexpr std::array<Reverse, N> SortedReverse(const std::array<char32_t, 256>& table,
                                               std::array<std::uint8_t, N> bytes) {
  std::array<Reverse, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = {table[bytes[i]], bytes[i]};
  std::sort(out.begin(), out.end(), [](Reverse a, Reverse b) { return a.ch < b.ch; });
  return out;
}

constexpr std::array<std::uint8_t, 128 - 1 + 4> RdsReverseBytes() {
  // Every defined code from 0x80 up (0xFF is undefined), and the four ASCII
  // positions that hold other characters.
  std::array<std::uint8_t, 131> bytes{};
  std::size_t n = 0;
  for (int b = 0x80; b < 0xFF; ++b) bytes[n++] = static_cast<std::uint8_t>(b);
  bytes[n++] = 0x24;
  bytes[n++] = 0x5E;
  bytes[n++] = 0x60;
  bytes[n++] = 0x7E;
  return bytes;
}

constexpr std::array<std::uint8_t, 32> High1252Bytes() {
  std::array<std::uint8_t, 32> bytes{};
  for (std::size_t i = 0; i < 32; ++i) bytes[i] = static_cast<std::uint8_t>(0x80 + i);
  return bytes;
}

}  // namespace

const std::array<char32_t, 256> kRdsToUnicode = BuildRdsTable();
const std::array<char32_t, 256> kWindows1252ToUnicode = Build1252Table();

namespace {

constexpr auto kRdsReverse = SortedReverse(BuildRdsTable(), RdsReverseBytes());
constexpr auto k1252Reverse = SortedReverse(Build1252Table(), High1252Bytes());

template <std::size_t N>
std::optional<std::uint8_t> Find(const std::array<Reverse, N>& table, char32_t ch) {
  const auto it = std::lower_bound(table.begin(), table.end(), ch,
                                   [](Reverse r, char32_t c) { return r.ch < c; });
  if (it == table.end() || it->ch != ch) return std::nullopt;
  return it->byte;
}

// Look-alikes for characters the RDS table lacks.
struct Fallback {
  char32_t ch;
  std::string_view sent;
};
constexpr std::array<Fallback, 14> kFallbacks{{
    {0x0060, "'"},    // ` grave accent
    {0x00A0, " "},    // no-break space
    {0x00AB, "\""},   // «
    {0x00B4, "'"},    // ´ acute accent
    {0x00BB, "\""},   // »
    {0x2013, "-"},    // – en dash
    {0x2014, "-"},    // — em dash
    {0x2018, "'"},    // ‘
    {0x2019, "'"},    // ’
    {0x201A, ","},    // ‚
    {0x201C, "\""},   // “
    {0x201D, "\""},   // ”
    {0x201E, "\""},   // „
    {0x2026, "..."},  // …
}};

std::optional<std::string_view> FallbackOf(char32_t ch) {
  for (const Fallback& f : kFallbacks) {
    if (f.ch == ch) return f.sent;
  }
  return std::nullopt;
}

// The base letter that a text keeps for an RDS character Windows-1252 lacks.
struct BaseLetter {
  char32_t ch;
  char base;
};
constexpr std::array<BaseLetter, 32> kBaseLetters{{
    {0x0106, 'C'}, {0x0107, 'c'}, {0x010C, 'C'}, {0x010D, 'c'}, {0x0111, 'd'}, {0x011B, 'e'},
    {0x011E, 'G'}, {0x011F, 'g'}, {0x0130, 'I'}, {0x0131, 'i'}, {0x013F, 'L'}, {0x0140, 'l'},
    {0x0144, 'n'}, {0x0148, 'n'}, {0x014A, 'N'}, {0x014B, 'n'}, {0x0151, 'o'}, {0x0154, 'R'},
    {0x0155, 'r'}, {0x0158, 'R'}, {0x0159, 'r'}, {0x015A, 'S'}, {0x015B, 's'}, {0x015E, 'S'},
    {0x015F, 's'}, {0x0166, 'T'}, {0x0167, 't'}, {0x0171, 'u'}, {0x0175, 'w'}, {0x0177, 'y'},
    {0x0179, 'Z'}, {0x017A, 'z'},
}};

char BaseLetterOf(char32_t ch) {
  for (const BaseLetter& b : kBaseLetters) {
    if (b.ch == ch) return b.base;
  }
  return '?';
}

}  // namespace

std::optional<std::uint8_t> RdsByteOf(char32_t ch) {
  if (ch == kUndefinedShown) return std::nullopt;
  if (ch < 0x80) {
    if (ch == 0x0A || ch == 0x0B || ch == 0x0D) return static_cast<std::uint8_t>(ch);
    if (ch < 0x20 || ch == 0x7F) return std::nullopt;
    // Four ASCII positions hold other characters: "$" has its own code
    // (0xAB), "^", "`" and "~" have none.
    if (ch == 0x24 || ch == 0x5E || ch == 0x60 || ch == 0x7E) return Find(kRdsReverse, ch);
    return static_cast<std::uint8_t>(ch);
  }
  if (ch == 0x00AD) return kRdsSoftHyphen;
  return Find(kRdsReverse, ch);
}

std::optional<std::uint8_t> Windows1252ByteOf(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<std::uint8_t>(ch);
  return Find(k1252Reverse, ch);
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char c : text) AppendUtf8(out, kWindows1252ToUnicode[static_cast<std::uint8_t>(c)]);
  return out;
}

std::optional<char32_t> DecodeUtf8At(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(text[i]);
  int extra = 0;
  char32_t ch = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
    extra = 1, ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
    extra = 3, ch = lead & 0x07;
  } else {
    ++i;
    return std::nullopt;
  }
  if (text.size() - i <= static_cast<std::size_t>(extra)) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    ch = (ch << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are no UTF-8.
  const bool overlong = (extra == 2 && ch < 0x800) || (extra == 3 && ch < 0x10000);
  if (overlong || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) {
    ++i;
    return std::nullopt;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return ch;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::optional<char32_t> ch = DecodeUtf8At(text, i);
    if (!ch) return std::nullopt;
    const std::optional<std::uint8_t> byte = Windows1252ByteOf(*ch);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string RenderRdsByte(std::uint8_t byte) {
  std::string out;
  switch (byte) {
    case kRdsLineFeed:
      return " ";
    case kRdsEndOfHeadline:
    case kRdsEndOfText:
    case kRdsSoftHyphen:
      return out;
    default:
      AppendUtf8(out, kRdsToUnicode[byte]);
      return out;
  }
}

std::string RenderRds(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == kRdsEndOfText) break;
    if (byte == kRdsLineFeed) {
      out += ' ';
    } else if (byte != kRdsEndOfHeadline && byte != kRdsSoftHyphen) {
      AppendUtf8(out, kRdsToUnicode[byte]);
    }
  }
  return out;
}

EncodedRds EncodeRds(std::string_view text) {
  EncodedRds result;
  result.bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t ch = kWindows1252ToUnicode[static_cast<std::uint8_t>(text[i])];
    if (const std::optional<std::uint8_t> byte = RdsByteOf(ch)) {
      result.bytes += static_cast<char>(*byte);
    } else if (const std::optional<std::string_view> look_alike = FallbackOf(ch)) {
      result.bytes += *look_alike;
      result.substitutions.push_back({i, ch, std::string(*look_alike), true});
    } else {
      result.bytes += static_cast<char>(kRdsSubstitute);
      result.substitutions.push_back(
          {i, ch, std::string(1, static_cast<char>(kRdsSubstitute)), false});
    }
  }
  return result;
}

DecodedRds DecodeRds(std::string_view bytes) {
  DecodedRds result;
  result.text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(bytes[i]);
    const char32_t ch = kRdsToUnicode[code];
    // The soft hyphen is a control code of the table; Windows-1252 has the
    // character at 0xAD.
    const std::optional<std::uint8_t> byte =
        ch == kUndefinedShown ? std::nullopt : Windows1252ByteOf(ch);
    if (byte) {
      result.text += static_cast<char>(*byte);
    } else {
      const char base = ch == kUndefinedShown ? '?' : BaseLetterOf(ch);
      result.text += base;
      result.unmapped.push_back({i, code, base});
    }
  }
  return result;
}

std::string ToWire(std::string_view text, WireCharset charset) {
  if (charset == WireCharset::kWindows1252) return std::string(text);
  return EncodeRds(text).bytes;
}

DecodedRds FromWire(std::string_view bytes, WireCharset charset) {
  if (charset == WireCharset::kWindows1252) return {std::string(bytes), {}};
  return DecodeRds(bytes);
}

RadioView ViewOnRadio(std::string_view text, WireCharset charset, std::size_t width) {
  RadioView view;
  view.shown.reserve(text.size() + text.size() / 2);
  bool ended = false;  // past an end-of-text code: the radio shows nothing more
  std::size_t sent_count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t typed = kWindows1252ToUnicode[static_cast<std::uint8_t>(text[i])];
    std::string sent;
    if (charset == WireCharset::kWindows1252) {
      sent = text[i];
    } else if (const std::optional<std::uint8_t> byte = RdsByteOf(typed)) {
      sent = static_cast<char>(*byte);
    } else if (const std::optional<std::string_view> look_alike = FallbackOf(typed)) {
      sent = *look_alike;
    } else {
      sent = static_cast<char>(kRdsSubstitute);
    }
    std::string shown;
    for (char b : sent) {
      if (sent_count++ >= width) ended = true;
      if (static_cast<std::uint8_t>(b) == kRdsEndOfText) ended = true;
      if (!ended) shown += RenderRdsByte(static_cast<std::uint8_t>(b));
    }
    view.shown += shown;
    // A character shows as typed when the display shows exactly it; the
    // control codes that travel as themselves under rds are not a difference.
    const bool control_as_is = charset == WireCharset::kRds && sent.size() == 1 &&
                               static_cast<std::uint8_t>(sent[0]) < 0x20 &&
                               RdsByteOf(typed).has_value();
    std::string typed_utf8;
    AppendUtf8(typed_utf8, typed);
    if (shown != typed_utf8 && !control_as_is) {
      view.differences.push_back({i, std::move(typed_utf8), std::move(shown)});
    }
  }
  return view;
}

}  // namespace corvex

namespace corvex {

std::string ReadNoteLine(std::string_view where, std::string_view bytes, const DecodedRds& kept) {
  // The texts travel padded with blanks, which say nothing here.
  const auto trimmed = [](std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  };
  std::string line(where);
  line += ": \"";
  for (char c : trimmed(bytes)) AppendUtf8(line, kRdsToUnicode[static_cast<std::uint8_t>(c)]);
  line += "\" read as \"";
  line += Windows1252ToUtf8(trimmed(kept.text));
  line += '"';
  return line;
}

}  // namespace corvex
