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

constexpr int kMinLoopDelay = 1;
constexpr int kMaxLoopDelay = 99;

bool ValidPage(int page) { return page >= 0 && page < kPsPages; }

void RunGenerator(Session& session, Ui& ui, const char* prompt, int step) {
  const std::string text = ui.InputBox(prompt);
  // The length test comes first: an over-long text leaves the page as it was.
  if (text.size() > static_cast<std::size_t>(kPsTextMaxLength)) {
    ui.ShowMessage(kPsTextTooLong);
    return;
  }
  if (text.empty()) return;
  // Refused before the page is cleared, so nothing is lost.
  if (text.find('"') != std::string::npos) {
    ui.ShowMessage(kPsTextHasQuote);
    return;
  }
  if (text.find_first_of("\r\n") != std::string::npos) {
    ui.ShowMessage(kPsTextHasLineBreak);
    return;
  }
  FillPsPage(session, text, step);
  ui.Changed(Section::kPsPage, session.view.ps_page);
  ui.Changed(Section::kLoopDelay, session.view.ps_page);
}

}  // namespace

void ClearPsPage(Session& session) {
  const int page = session.view.ps_page;
  if (!ValidPage(page)) return;
  PsPageGrid& grid = session.config.ps.pages[page];
  grid.Wipe();
  for (int c = 0; c < PsPageGrid::kCols; ++c) grid.At(0, c) = kPsHeadings[c];
  // cboLoopDelay goes back to its first entry, "1", and the page keeps it.
  session.config.ps.loop_delay[page] = kMinLoopDelay;
}

void FillPsPage(Session& session, const std::string& text, int step) {
  const int page = session.view.ps_page;
  if (!ValidPage(page)) return;
  ClearPsPage(session);
  PsPageGrid& grid = session.config.ps.pages[page];
  const std::string_view source(text);
  for (int s = 0; s < kPsSegments; ++s) {
    const std::size_t pos = static_cast<std::size_t>(s) * static_cast<std::size_t>(step);
    const int row = PsPageSet::Row(s);
    const int col = PsPageSet::Col(s);
    grid.At(row, col) = pos < source.size() ? std::string(source.substr(pos, 8)) : std::string();
    grid.Shade(row, col);
  }
}

void InsertPsText(Session& session, Ui& ui) { RunGenerator(session, ui, kPsTextPrompt, 8); }

void InsertScrollingText(Session& session, Ui& ui) {
  RunGenerator(session, ui, kPsScrollingPrompt, 1);
}

void StorePageLoopDelay(Session& session, int shown) {
  const int page = session.view.ps_page;
  if (!ValidPage(page) || shown < kMinLoopDelay || shown > kMaxLoopDelay) return;
  session.config.ps.loop_delay[page] = static_cast<std::int16_t>(shown);
}

int ShownLoopDelay(const Session& session) {
  const int page = session.view.ps_page;
  if (!ValidPage(page)) return kMinLoopDelay;
  const int delay = session.config.ps.loop_delay[page];
  // The list holds only 1..99; anything else cannot be shown and shows "1".
  return delay >= kMinLoopDelay && delay <= kMaxLoopDelay ? delay : kMinLoopDelay;
}

}  // namespace corvex
