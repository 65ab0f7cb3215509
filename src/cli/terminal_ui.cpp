/*
 * TerminalUi writes its messages, failures, notes and progress steps to stderr, flushing after
 * each write. ShowMessage turns CR LF into LF and adds one newline. ReportFileFailure and
 * ReportFailure both pass through ShowMessage. ReportTextNote and ShowStep print their line as
 * given.
 */
#include "cli/terminal_ui.h"

#include <cstdio>

#include "cli/common/failure_reason.h"

namespace corvex::cli {

namespace {

std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR is dropped only when an LF follows it: "a\r\nb\r" becomes "a\nb\r".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

void TerminalUi::ShowMessage(const std::string& text) {
  const std::string shown = WithoutCarriageReturns(text) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  std::fflush(stderr);
}

void TerminalUi::ReportFileFailure(const FileResult& result) {
  ShowMessage(FileFailureText(result));
}

// Nothing asks for typed text on the command line; an empty answer is what
// a cancelled input box gives.
std::string TerminalUi::InputBox(const std::string&) { return {}; }

void TerminalUi::ReportFailure(const TransactionResult& result) {
  const std::string text = MessageText(result);
  // MessageText gives empty text for a cancelled transaction, and then nothing is printed at all,
  // not even a blank line.
  if (!text.empty()) ShowMessage(text);
}

void TerminalUi::ReportTextNote(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void TerminalUi::ShowStep(const TransactionStep& step) {
  // Off unless set_show_progress(true) was called.
  if (!show_progress_) return;
  std::fprintf(stderr, "%s %d/%d: %s\n", step.operation.c_str(), step.number, step.count,
               step.name.c_str());
  std::fflush(stderr);
}

}  // namespace corvex::cli
