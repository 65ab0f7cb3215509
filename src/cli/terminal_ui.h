#pragma once
// The Ui port of the command line: messages go to stderr (CR LF as LF), file
// choices come from the arguments, the window-only parts do nothing, and the
// steps of Read All / Send All are shown on stderr when it is a terminal (or
// --progress asks for them).

#include <string>

#include "core/ports.h"

namespace corvex::cli {

class TerminalUi : public Ui {
 public:
  TerminalUi() = default;

  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& prompt) override;
  void SetStatusText(const std::string&) override {}
  void SetProgressRunning(bool) override {}
  void SetWindowEnabled(bool) override {}
  std::string ChooseOpenFile() override { return file_; }
  std::string ChooseSaveFile() override { return file_; }
  void Changed(Section, int) override {}
  // The fixed message of a failed transaction; nothing for a cancelled one,
  // which the command reports in its own words.
  void ReportFailure(const TransactionResult& result) override;
  // The fixed message; where the window shows nothing after its first line
  // (a file that is no settings file), the reason follows on the next line:
  // the line end where it failed, or the checksum found and expected.
  void ReportFileFailure(const FileResult& result) override;

  // The path that stands for the file dialogs' choice.
  void set_file(const std::string& file) { file_ = file; }
  // "Read All 7/19: PSN page 6" as each step of a multi-transaction run
  // starts, when progress is shown.
  void ShowStep(const TransactionStep& step) override;
  void set_show_progress(bool on) { show_progress_ = on; }
  // A text read in the RDS character set that kept a stand-in: one line on
  // stderr.
  void ReportTextNote(const std::string& line) override;

 private:
  std::string file_;
  bool show_progress_ = false;
};

}  // namespace corvex::cli
