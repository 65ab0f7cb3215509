#pragma once
// A message as one line, for a line that carries a reason after its own
// words: a fleet site's line (failure_reason.h); a text from another
// program as a terminal may show it. No Qt.

#include <string>

namespace corvex::cli {

// CR LF and LF become "; ", other control characters a blank, so that a
// multi-line message keeps to its line.
inline std::string OneLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      // A blank line of a message ("...Port\r\n\r\nPossible causes") gives one separator.
      if (!out.empty() && !out.ends_with("; ")) out += "; ";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      out += ' ';
    } else {
      out += c;
    }
  }
  while (out.ends_with("; ")) out.resize(out.size() - 2);
  return out;
}

// A text from another program (a station service's names, reasons and a
// claimed entry's text) as a terminal may show it: every control character
// (C0 with the line break, DEL, and C1 as UTF-8 writes it) shown as \xNN,
// so that it can neither start a line of its own nor steer the terminal.
inline std::string Printable(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto escaped = [](unsigned char c) {
    return std::string{'\\', 'x', kDigits[c >> 4], kDigits[c & 0x0F]};
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      out += escaped(c);
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out += escaped(static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace corvex::cli
