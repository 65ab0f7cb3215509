#include "cli/feed/feed_text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/charset/charset.h"
#include "core/limits.h"

namespace corvex::feed {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Nesting deeper than this in a JSON message is no now-playing data: the
// message is refused rather than followed.
constexpr int kMaxJsonDepth = 32;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Decodes one UTF-8 character at `i`, moving past it; invalid bytes give
// U+FFFD and move one byte on.
char32_t NextChar(std::string_view text, std::size_t& i) {
  return DecodeUtf8At(text, i).value_or(kReplacement);
}

// --- JSON: just enough for one flat object, bounded in depth ---------------

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool Object(Fields& fields) {
    Skip();
    if (!Eat('{')) return false;
    Skip();
    if (Eat('}')) return End();
    while (true) {
      Skip();
      std::string key;
      if (!String(key)) return false;
      Skip();
      if (!Eat(':')) return false;
      Skip();
      std::optional<std::string> value;
      if (!Value(value, 1)) return false;
      if (value) fields[Lower(key)] = std::move(*value);
      Skip();
      if (Eat(',')) continue;
      if (Eat('}')) return End();
      return false;
    }
  }

 private:
  bool End() {
    Skip();
    return pos_ == text_.size();
  }
  void Skip() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  bool Eat(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool Hex4(char32_t& out) {
    if (text_.size() - pos_ < 4) return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const int d = HexDigit(text_[pos_++]);
      if (d < 0) return false;
      out = (out << 4) | static_cast<char32_t>(d);
    }
    return true;
  }
  bool String(std::string& out) {
    if (!Eat('"')) return false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return false;
      const char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
          out += ' ';
          break;
        case 'u': {
          char32_t ch = 0;
          if (!Hex4(ch)) return false;
          if (ch >= 0xD800 && ch <= 0xDBFF && Word("\\u")) {
            char32_t low = 0;
            if (!Hex4(low)) return false;
            ch = (low >= 0xDC00 && low <= 0xDFFF) ? 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00)
                                                  : kReplacement;
          } else if (ch >= 0xD800 && ch <= 0xDFFF) {
            ch = kReplacement;
          }
          AppendUtf8(out, ch);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  // A value; `out` is set for strings, numbers and booleans only.
  bool Value(std::optional<std::string>& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '"') {
      std::string s;
      if (!String(s)) return false;
      out = std::move(s);
      return true;
    }
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++pos_;
      Skip();
      if (Eat(close)) return true;
      while (true) {
        Skip();
        if (c == '{') {
          std::string key;
          if (!String(key)) return false;
          Skip();
          if (!Eat(':')) return false;
          Skip();
        }
        std::optional<std::string> ignored;
        if (!Value(ignored, depth + 1)) return false;
        Skip();
        if (Eat(',')) continue;
        return Eat(close);
      }
    }
    if (Word("true")) return out = "true", true;
    if (Word("false")) return out = "false", true;
    if (Word("null")) return true;
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' ||
            text_[pos_] == '+' || text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
    }
    if (pos_ == start) return false;
    out = std::string(text_.substr(start, pos_ - start));
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool IsKey(std::string_view key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

// The length of the key and "=" at `pos` (blanks allowed around the key), or
// nothing when no key=value pair starts there.
std::optional<std::size_t> KeyAt(std::string_view line, std::size_t pos) {
  const std::size_t eq = line.find('=', pos);
  if (eq == std::string_view::npos || !IsKey(Trim(line.substr(pos, eq - pos)))) return std::nullopt;
  return eq + 1 - pos;
}

// True when a ";" at `pos` separates two pairs: only blanks and further
// ";" up to the end of the line or up to a key and "=". Any other ";" is
// part of the value ("title=Rock; Roll").
bool SplitsAt(std::string_view line, std::size_t pos) {
  std::size_t next = pos + 1;
  while (next < line.size() && (line[next] == ';' || line[next] == ' ' || line[next] == '\t')) {
    ++next;
  }
  return next == line.size() || KeyAt(line, next).has_value();
}

// A double-quoted value at `pos` ("\"" and "\\" inside), followed only by
// blanks up to the end of the line or a ";": the value, with `pos` moved past
// that ";". Nothing when the value is not quoted that way.
std::optional<std::string> QuotedAt(std::string_view line, std::size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string value;
  std::size_t i = pos + 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
    value += line[i];
  }
  if (i >= line.size()) return std::nullopt;
  ++i;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] != ';') return std::nullopt;
  pos = i;
  return value;
}

// The pairs of one line into `fields`; false when the line is no pairs.
bool LinePairs(std::string_view line, Fields& fields) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ';' || line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos == line.size()) break;
    const std::optional<std::size_t> key_length = KeyAt(line, pos);
    if (!key_length) return false;
    const std::string key = Lower(Trim(line.substr(pos, *key_length - 1)));
    pos += *key_length;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (std::optional<std::string> quoted = QuotedAt(line, pos)) {
      fields[key] = std::move(*quoted);
      continue;
    }
    std::size_t end = pos;
    while (end < line.size() && !(line[end] == ';' && SplitsAt(line, end))) ++end;
    fields[key] = std::string(Trim(line.substr(pos, end - pos)));
    pos = end;
  }
  return true;
}

// The key=value pairs of a text (one or more a line), or nothing when a
// non-empty line is no pairs.
std::optional<Fields> Pairs(std::string_view text) {
  Fields fields;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && !LinePairs(line, fields)) return std::nullopt;
  }
  if (fields.empty()) return std::nullopt;
  return fields;
}

// "Artist - Title": both halves, at the first " - ".
void SplitArtistTitle(Fields& fields, std::string_view line) {
  const std::size_t dash = line.find(" - ");
  if (dash == std::string_view::npos) return;
  fields.try_emplace("artist", Trim(line.substr(0, dash)));
  fields.try_emplace("title", Trim(line.substr(dash + 3)));
}

}  // namespace

std::string LineOf(const Fields& fields) {
  const auto get = [&](const char* key) -> std::string {
    const auto it = fields.find(key);
    return it == fields.end() ? std::string() : CleanText(it->second);
  };
  const std::string artist = get("artist"), title = get("title");
  if (!artist.empty() && !title.empty()) return artist + " - " + title;
  if (!title.empty()) return title;
  return get("text");
}

Message ParseMessage(std::string_view raw) {
  raw = raw.substr(0, kMaxMessageBytes);
  const std::string_view text = Trim(raw);
  Message message;
  if (!text.empty() && text.front() == '{') {
    JsonReader reader(text);
    if (!reader.Object(message.fields)) {
      message.fields.clear();
      message.valid = false;
      return message;
    }
    if (!message.fields.contains("line")) {
      message.fields["line"] = LineOf(message.fields);
      message.line_derived = true;
    }
    return message;
  }
  if (auto pairs = Pairs(text)) {
    message.fields = std::move(*pairs);
    if (!message.fields.contains("line")) {
      message.fields["line"] = LineOf(message.fields);
      message.line_derived = true;
    }
    return message;
  }
  std::size_t pos = 0;
  std::string_view line;
  while (pos < text.size() && line.empty()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
  }
  const std::string cleaned = CleanText(line);
  message.fields["line"] = cleaned;
  SplitArtistTitle(message.fields, cleaned);
  message.line_derived = message.fields.contains("artist");
  return message;
}

std::string CleanText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  bool blank = true;  // drops leading blanks and runs of them
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t ch = NextChar(bytes, i);
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) continue;
    if (ch == ' ') {
      if (blank) continue;
      blank = true;
    } else {
      blank = false;
    }
    AppendUtf8(out, ch);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string RenderTemplate(std::string_view tmpl, const Fields& fields) {
  const auto line = [&] {
    const auto it = fields.find("line");
    return it == fields.end() ? std::string() : it->second;
  };
  // The template as texts and fields in turn: texts[0] {f1} texts[1] ...
  // {fn} texts[n]; values[i] is the cleaned value of field i + 1 (empty
  // when the message lacks it).
  std::vector<std::string> texts(1);
  std::vector<std::string> values;
  std::size_t pos = 0;
  while (pos < tmpl.size()) {
    const char c = tmpl[pos];
    if ((c == '{' || c == '}') && pos + 1 < tmpl.size() && tmpl[pos + 1] == c) {
      texts.back() += c;
      pos += 2;
      continue;
    }
    if (c != '{') {
      texts.back() += c;
      ++pos;
      continue;
    }
    const std::size_t close = tmpl.find('}', pos);
    if (close == std::string_view::npos) return line();
    const auto it = fields.find(Lower(tmpl.substr(pos + 1, close - pos - 1)));
    values.push_back(it == fields.end() ? std::string() : CleanText(it->second));
    texts.emplace_back();
    pos = close + 1;
  }
  if (values.empty()) return texts.front();
  // A field that comes out empty takes its separator with it: the text
  // between two fields that are there is the one right before the second;
  // the text before the first field and after the last goes with that field.
  // Nothing there at all: the message's line.
  std::string out;
  std::optional<std::size_t> previous;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].empty()) continue;
    if (previous || i == 0) out += texts[i];
    out += values[i];
    previous = i;
  }
  if (!previous) return line();
  if (*previous == values.size() - 1) out += texts.back();
  return out;
}

namespace {

// What a cut may drop at the end of what it keeps: blanks and a separator
// left hanging ("Artist -").
template <typename Char>
bool Hanging(Char c) {
  return c == ' ' || c == ',' || c == ';' || c == ':' || c == '-' || c == '/' || c == '|';
}

template <typename Char>
std::basic_string<Char> TrimHanging(std::basic_string<Char> text) {
  while (!text.empty() && Hanging(text.back())) text.pop_back();
  std::size_t lead = 0;
  while (lead < text.size() && text[lead] == ' ') ++lead;
  return text.substr(lead);
}

// The part of `text` kept by a cut (the mark not included): the longest
// beginning that fits(n) allows, moved back to the last blank when the cut
// falls inside a word (a word longer than that is cut hard), and then before
// a bracket it would leave open, so "Title (feat. A Long Name)" keeps
// "Title". A text that opens its bracket first keeps its words and drops the
// bracket instead. One unit per character: Windows-1252 bytes or code points.
template <typename Char, typename Fits>
std::basic_string<Char> KeptByCut(const std::basic_string<Char>& text, Fits fits) {
  std::size_t n = text.size();
  while (n > 0 && !fits(n)) --n;
  if (n < text.size() && text[n] != ' ') {
    const std::size_t space = text.rfind(' ', n);
    if (space != std::basic_string<Char>::npos && space > 0) n = space;
  }
  std::basic_string<Char> kept = TrimHanging(text.substr(0, n));
  std::vector<std::size_t> open;  // positions of the brackets still open
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const Char c = kept[i];
    if (c == '(' || c == '[' || c == '{') {
      open.push_back(i);
    } else if (!open.empty() &&
               ((c == ')' && kept[open.back()] == '(') || (c == ']' && kept[open.back()] == '[') ||
                (c == '}' && kept[open.back()] == '{'))) {
      open.pop_back();
    }
  }
  if (open.empty()) return kept;
  std::basic_string<Char> before = TrimHanging(kept.substr(0, open.front()));
  if (!before.empty()) return before;
  for (auto it = open.rbegin(); it != open.rend(); ++it) kept.erase(*it, 1);
  return TrimHanging(std::move(kept));
}

// UTF-8 as Windows-1252 bytes, characters the code page lacks as "?".
std::string To1252(std::string_view utf8, std::size_t limit) {
  std::string text;
  text.reserve(std::min(utf8.size(), limit));
  std::size_t i = 0;
  while (i < utf8.size() && text.size() < limit) {
    const char32_t ch = NextChar(utf8, i);
    const std::optional<std::uint8_t> byte = Windows1252ByteOf(ch);
    // The C1 stand-ins of the code page's gaps are no text either.
    text += byte && ch >= 0x20 && !(ch >= 0x80 && ch < 0xA0) ? static_cast<char>(*byte) : '?';
  }
  return text;
}

constexpr char kEllipsis1252 = '\x85';

}  // namespace

std::string CutWords(std::string_view utf8, std::size_t max_chars, std::string_view mark) {
  std::u32string text;
  std::size_t i = 0;
  while (i < utf8.size()) text += NextChar(utf8, i);
  if (text.size() <= max_chars) return std::string(utf8);
  std::size_t mark_chars = 0;
  for (std::size_t m = 0; m < mark.size(); ++mark_chars) NextChar(mark, m);
  if (mark_chars >= max_chars) {
    mark_chars = 0;
    mark = {};
  }
  const std::u32string kept =
      KeptByCut(text, [&](std::size_t n) { return n + mark_chars <= max_chars; });
  std::string out;
  for (char32_t ch : kept) AppendUtf8(out, ch);
  if (!out.empty()) out += mark;
  return out;
}

std::string ToEntryText(std::string_view utf8, WireCharset charset, std::string_view suffix) {
  const auto width = static_cast<std::size_t>(kRadioTextWidth);
  // Beyond four entries' worth the rest is cut away anyway.
  std::string text = To1252(CleanText(utf8), 4 * width + 1);
  if (text.empty()) return text;
  std::string tail = To1252(suffix, 4 * width + 1);
  const auto wire = [&](const std::string& s) { return ToWire(s, charset).size(); };
  if (wire(text + tail) <= width) return text + tail;
  // The mark and the suffix are counted as they travel ("…" is three bytes
  // under the receivers' set); a suffix that leaves no room is text too.
  std::string mark(1, kEllipsis1252);
  if (wire(mark + tail) >= width) {
    text += tail;
    tail.clear();
  }
  mark += tail;
  const std::string kept =
      KeptByCut(text, [&](std::size_t n) { return wire(text.substr(0, n) + mark) <= width; });
  return kept.empty() ? kept : kept + mark;
}

std::string EntryTextOf(std::string_view raw, std::string_view tmpl, WireCharset charset) {
  const Message message = ParseMessage(raw);
  if (!message.valid) return {};
  return ToEntryText(RenderTemplate(tmpl, message.fields), charset);
}

}  // namespace corvex::feed
