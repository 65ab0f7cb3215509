// PS pages in the window: Clear, the Insert Text and Scrolling Text
// generators, and the one loop delay list that shows the selected page.

#include "core/ps/ps_pages.h"

#include <string_view>

namespace corvex {

namespace {

constexpr char kPsTextHasQuote[] =
    "The text cannot contain a double quote (\"), because a settings file cannot store it.";
constexpr char kPsTextHasLineBreak[] =
    "The text cannot contain a line break, because a settings file cannot store it.";

void RunGenerator(EncoderConfig& config, int page, Ui& ui, const char* prompt, int step) {
  const std::string text = ui.InputBox(prompt);
  // The length test comes first: an over-long text leaves the page as it was.
  if (text.size() > static_cast<std::size_t>(kPsTextMaxLength)) {
    ui.ShowMessage(kPsTextTooLong);
    return;
  }
  if (text.empty()) return;
  // Refused before the page is cleared, so nothing is lost.
  if (FirstUnstorable(text) != std::string::npos) {
    ui.ShowMessage(text.find('"') != std::string::npos ? kPsTextHasQuote : kPsTextHasLineBreak);
    return;
  }
  FillPsPage(config, page, text, step);
  ui.Changed(Section::kPsPage, page);
  ui.Changed(Section::kLoopDelay, page);
}

}  // namespace

void ClearPsPage(EncoderConfig& config, int page) {
  if (!IsValidPage(page)) return;
  PsPageGrid& grid = config.ps.pages[page];
  grid.Wipe();
  for (int c = 0; c < PsPageGrid::kCols; ++c) grid.At(0, c) = kPsHeadings[c];
  // cboLoopDelay goes back to its first entry, "1", and the page keeps it.
  config.ps.loop_delay[page] = kMinLoopDelay;
}

void FillPsPage(EncoderConfig& config, int page, const std::string& text, int step) {
  if (!IsValidPage(page)) return;
  ClearPsPage(config, page);
  PsPageGrid& grid = config.ps.pages[page];
  const std::string_view source(text);
  for (int s = 0; s < kPsSegments; ++s) {
    const std::size_t pos = static_cast<std::size_t>(s) * static_cast<std::size_t>(step);
    const int row = PsPageSet::Row(s);
    const int col = PsPageSet::Col(s);
    grid.At(row, col) =
        pos < source.size() ? std::string(source.substr(pos, kPsSegmentWidth)) : std::string();
    grid.Shade(row, col);
  }
}

void InsertPsText(EncoderConfig& config, int page, Ui& ui) {
  RunGenerator(config, page, ui, kPsTextPrompt, kPsSegmentWidth);
}

void InsertScrollingText(EncoderConfig& config, int page, Ui& ui) {
  RunGenerator(config, page, ui, kPsScrollingPrompt, 1);
}

void StorePageLoopDelay(EncoderConfig& config, int page, int shown) {
  if (!IsValidPage(page) || !IsLoopDelay(shown)) return;
  config.ps.loop_delay[page] = static_cast<std::int16_t>(shown);
}

int ShownLoopDelay(const EncoderConfig& config, int page) {
  if (!IsValidPage(page)) return kMinLoopDelay;
  const int delay = config.ps.loop_delay[page];
  return IsLoopDelay(delay) ? delay : kMinLoopDelay;
}

}  // namespace corvex
