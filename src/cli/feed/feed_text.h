#pragma once
// From what a playout system sends to the text of one RadioText entry: the
// message (a plain line, key=value pairs or a JSON object) becomes fields,
// the template picks from them, and the result is cleaned, carried over to
// Windows-1252 and cut to the 64 characters an entry holds. Pure functions
// without Qt, so that any byte string can be thrown at them.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "core/session.h"

namespace corvex::feed {

// No message is looked at beyond this many bytes: a longer line or datagram
// is cut here, so that memory stays bounded whatever arrives.
inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;

// Field names in lower case -> UTF-8 values. Always holds "line"; a plain
// "Artist - Title" line also gives "artist" and "title".
using Fields = std::map<std::string, std::string>;

struct Message {
  Fields fields;
  bool valid = true;  // false: a JSON object that does not parse
  // {line} was made from the artist and title (or text): text rules that
  // change those make it again with LineOf.
  bool line_derived = false;
};

// Reads one message (at most kMaxMessageBytes of it). A text starting with
// "{" is a JSON object: its string, number and true/false values become
// fields (nested objects and arrays are skipped). A text whose every
// non-empty line is key=value pairs gives those pairs: a line splits at a ";"
// only where a key and "=" follow it, and a value may be double-quoted (with
// \" and \\ inside). Anything else is a plain line: its first non-empty line.
Message ParseMessage(std::string_view raw);

// {line} of a message that has no line of its own: "Artist - Title", the
// title alone, or the text field.
std::string LineOf(const Fields& fields);

// Valid UTF-8 (invalid bytes become U+FFFD), tabs as blanks, every other
// control character dropped, runs of blanks as one, trimmed.
std::string CleanText(std::string_view bytes);

// The template with each {name} replaced by the field (names are matched
// without regard to case; "{{" stands for "{"). A field the message lacks or
// leaves empty is dropped with its separator: the text between it and the
// field before it (the first field's text before it and after it, the last
// field's text after it). When every field named is empty, the template
// gives the {line} field instead.
std::string RenderTemplate(std::string_view tmpl, const Fields& fields);

// A cut of a UTF-8 text to at most `max_chars` characters, `mark` included:
// at the last word boundary, never inside a pair of brackets, followed by
// `mark`. A text that fits is kept as it is.
std::string CutWords(std::string_view utf8, std::size_t max_chars, std::string_view mark);

// A UTF-8 text as the list keeps it (Windows-1252; characters the code page
// lacks as "?") followed by `suffix`, cut so that it travels in at most 64
// bytes under `charset`: the text is cut as CutWords does and marked with
// "…", counted as it travels (three bytes under the receivers' set), and the
// suffix stays whole after the mark.
std::string ToEntryText(std::string_view utf8, WireCharset charset, std::string_view suffix = {});

// The whole step: the entry text of a raw message under `tmpl`, or empty when
// the message is invalid or has no text.
std::string EntryTextOf(std::string_view raw, std::string_view tmpl, WireCharset charset);

}  // namespace corvex::feed

namespace corvex::feed {

// Cuts a byte stream into lines (LF, with an optional CR before it). A line
// longer than kMaxMessageBytes keeps its first kMaxMessageBytes bytes; the
// rest up to its end is dropped as it arrives, so the buffer never grows
// beyond that.
class LineSplitter {
 public:
  // Appends `bytes`; calls `line` for each line completed.
  template <typename OnLine>
  void Feed(std::string_view bytes, OnLine&& line) {
    for (char c : bytes) {
      if (c == '\n') {
        if (!buffer_.empty() && buffer_.back() == '\r') buffer_.pop_back();
        line(std::string_view(buffer_));
        buffer_.clear();
        dropping_ = false;
      } else if (buffer_.size() < kMaxMessageBytes) {
        buffer_ += c;
      } else {
        dropping_ = true;
      }
    }
  }
  // The last line of a stream that ended without a line feed.
  template <typename OnLine>
  void Finish(OnLine&& line) {
    if (!buffer_.empty()) line(std::string_view(buffer_));
    buffer_.clear();
  }
  std::size_t buffered() const { return buffer_.size(); }

 private:
  std::string buffer_;
  bool dropping_ = false;
};

}  // namespace corvex::feed
