#include "cli/feed/feed_text.h"

#include <algorithm>
#include <cctype>
#include <optional>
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

// The key=value pairs of a text, or nothing when a part is no pair.
std::optional<Fields> Pairs(std::string_view text) {
  Fields fields;
  std::size_t pos = 0;
  bool any = false;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of(";\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(part.substr(0, eq));
    if (!IsKey(key)) return std::nullopt;
    fields[Lower(key)] = std::string(Trim(part.substr(eq + 1)));
    any = true;
  }
  if (!any) return std::nullopt;
  return fields;
}

// "Artist - Title": both halves, at the first " - ".
void SplitArtistTitle(Fields& fields, std::string_view line) {
  const std::size_t dash = line.find(" - ");
  if (dash == std::string_view::npos) return;
  fields.try_emplace("artist", Trim(line.substr(0, dash)));
  fields.try_emplace("title", Trim(line.substr(dash + 3)));
}

// {line} of a message that has no line of its own: "Artist - Title", the
// title, or the text field.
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

}  // namespace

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
    if (!message.fields.contains("line")) message.fields["line"] = LineOf(message.fields);
    return message;
  }
  if (auto pairs = Pairs(text)) {
    message.fields = std::move(*pairs);
    if (!message.fields.contains("line")) message.fields["line"] = LineOf(message.fields);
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
  std::string out;
  std::size_t pos = 0;
  while (pos < tmpl.size()) {
    const char c = tmpl[pos];
    if (c == '{' && pos + 1 < tmpl.size() && tmpl[pos + 1] == '{') {
      out += '{';
      pos += 2;
      continue;
    }
    if (c == '}' && pos + 1 < tmpl.size() && tmpl[pos + 1] == '}') {
      out += '}';
      pos += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++pos;
      continue;
    }
    const std::size_t close = tmpl.find('}', pos);
    if (close == std::string_view::npos) return line();
    const auto it = fields.find(Lower(tmpl.substr(pos + 1, close - pos - 1)));
    if (it == fields.end()) return line();
    const std::string value = CleanText(it->second);
    if (value.empty()) return line();
    out += value;
    pos = close + 1;
  }
  return out;
}

std::string ToEntryText(std::string_view utf8, WireCharset charset) {
  const std::string clean = CleanText(utf8);
  std::string text;
  text.reserve(clean.size());
  std::size_t i = 0;
  while (i < clean.size()) {
    const char32_t ch = NextChar(clean, i);
    const std::optional<std::uint8_t> byte = Windows1252ByteOf(ch);
    // The C1 stand-ins of the code page's gaps are no text either.
    text += byte && ch >= 0x20 && !(ch >= 0x80 && ch < 0xA0) ? static_cast<char>(*byte) : '?';
    if (text.size() > 4 * static_cast<std::size_t>(kRadioTextWidth)) break;  // enough to cut
  }
  const auto fits = [&](std::size_t n) {
    return ToWire(std::string_view(text).substr(0, n), charset).size() <=
           static_cast<std::size_t>(kRadioTextWidth);
  };
  if (fits(text.size())) return text;
  std::size_t n = std::min<std::size_t>(text.size(), kRadioTextWidth);
  while (n > 0 && !fits(n)) --n;
  // Cut before the word that does not fit whole: at the last blank within n
  // (when the cut falls inside a word), with the blanks before it dropped.
  if (n < text.size() && text[n] != ' ') {
    const std::size_t space = text.rfind(' ', n);
    if (space != std::string::npos && space > 0) n = space;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

std::string EntryTextOf(std::string_view raw, std::string_view tmpl, WireCharset charset) {
  const Message message = ParseMessage(raw);
  if (!message.valid) return {};
  return ToEntryText(RenderTemplate(tmpl, message.fields), charset);
}

}  // namespace corvex::feed
