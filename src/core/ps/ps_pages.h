#pragma once
// PS pages in the window: Clear, the two text generators and the loop delay
// that the one list cboLoopDelay shows for the selected page. Each works on
// the page it is given; the window binds its selection.

#include <string>

#include "core/config.h"
#include "core/ports.h"

namespace corvex {

inline constexpr char kPsTextPrompt[] = "Please enter text to insert.";
inline constexpr char kPsScrollingPrompt[] = "Please enter scrolling text to insert.";
inline constexpr char kPsTextTooLong[] = "Maximum text length is 400.";

// Clears `page`: every cell loses text and shading, the headings are written
// back, its loop delay becomes 1.
void ClearPsPage(EncoderConfig& config, int page);

// Insert Text (w = 8) and Scrolling Text (w = 1): ask for the text through the
// Ui's input box; over 400 characters shows kPsTextTooLong; empty does
// nothing; a text holding a double quote is refused with a message (the
// settings file cannot hold it); otherwise the page is cleared and segment s
// gets the characters from position s*w on, at most 8, shaded.
void InsertPsText(EncoderConfig& config, int page, Ui& ui);
void InsertScrollingText(EncoderConfig& config, int page, Ui& ui);
// The generator itself, without the input box (text already checked).
void FillPsPage(EncoderConfig& config, int page, const std::string& text, int step);

// StorePageLoopDelay: the list shows `shown` (1..99) for `page`. Values
// outside 1..99 are ignored.
void StorePageLoopDelay(EncoderConfig& config, int page, int shown);
// What cboLoopDelay shows for `page` (ShowPageLoopDelay): the stored delay,
// or 1 for a value the list cannot show.
int ShownLoopDelay(const EncoderConfig& config, int page);

}  // namespace corvex
