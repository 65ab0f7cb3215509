#pragma once
// A message as one line, for a line that carries a reason after its own
// words: a fleet site's line (failure_reason.h). No Qt.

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

}  // namespace corvex::cli
