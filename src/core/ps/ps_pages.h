#pragma once
// PS pages in the window: Clear, the two text generators and the loop delay
// that the one list cboLoopDelay shows for the selected page.

#include <string>

#include "core/ports.h"
#include "core/session.h"

namespace corvex {

inline constexpr char kPsTextPrompt[] = "Please enter text to insert.";
inline constexpr char kPsScrollingPrompt[] = "Please enter scrolling text to insert.";
inline constexpr char kPsTextTooLong[] = "Maximum text length is 400.";
inline constexpr int kPsTextMaxLength = 400;

// Clears the page selected in view.ps_page: every cell loses text and shading,
// the headings are written back, its loop delay becomes 1.
void ClearPsPage(Session& session);

// Insert Text (w = 8) and Scrolling Text (w = 1): ask for the text through the
// Ui's input box; over 400 characters shows kPsTextTooLong; empty does
// nothing; a text holding a double quote is refused with a message (the
// settings file cannot hold it); otherwise the selected page is cleared and
// segment s gets the characters from position s*w on, at most 8, shaded.
void InsertPsText(Session& session, Ui& ui);
void InsertScrollingText(Session& session, Ui& ui);
// The generator itself, without the input box (text already checked).
void FillPsPage(Session& session, const std::string& text, int step);

// StorePageLoopDelay: the list shows `shown` (1..99) for the selected page.
// Values outside 1..99 are ignored.
void StorePageLoopDelay(Session& session, int shown);
// What cboLoopDelay shows for the selected page (ShowPageLoopDelay).
int ShownLoopDelay(const Session& session);

}  // namespace corvex
