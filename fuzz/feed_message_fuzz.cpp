// Feeds arbitrary bytes to the feed's text step, as a datagram, a TCP line
// or a now-playing file could bring them: message parsing, the template and
// the cut to one RadioText entry. Besides the sanitizers it checks what every
// entry text must be whatever came in: at most 64 bytes as it travels under
// either character set, no control characters, no blank at either end, and
// the same text when it is offered again (so that change detection holds).
//
// Input: the first line is the template (at most 256 bytes of it), the rest
// the message.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/feed/feed_text.h"
#include "core/charset/charset.h"
#include "core/limits.h"

using namespace corvex;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckEntryText(const std::string& text, WireCharset charset) {
  Require(ToWire(text, charset).size() <= static_cast<std::size_t>(kRadioTextWidth));
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    Require(byte >= 0x20 && byte != 0x7F);
  }
  Require(text.empty() || (text.front() != ' ' && text.back() != ' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  std::string_view tmpl = "{line}";
  std::string_view raw = input;
  if (newline != std::string_view::npos && newline <= 256) {
    tmpl = input.substr(0, newline);
    raw = input.substr(newline + 1);
  }
  for (WireCharset charset : {WireCharset::kWindows1252, WireCharset::kRds}) {
    const std::string text = feed::EntryTextOf(raw, tmpl, charset);
    CheckEntryText(text, charset);
    Require(feed::EntryTextOf(raw, tmpl, charset) == text);
  }
  const feed::Message message = feed::ParseMessage(raw);
  if (message.valid) Require(message.fields.contains("line"));

  feed::LineSplitter lines;
  lines.Feed(raw, [&](std::string_view line) { Require(line.size() <= feed::kMaxMessageBytes); });
  Require(lines.buffered() <= feed::kMaxMessageBytes);
  return 0;
}
