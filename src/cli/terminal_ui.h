#pragma once
// The Ui port of the command line: messages go to stderr (CR LF as LF), file
// choices come from the arguments, the window-only parts do nothing, and the
// steps of Read All / Send All are shown on stderr when it is a terminal.

#include <string>

#include "core/ports.h"
#include "core/session.h"

namespace corvex::cli {

class TerminalUi : public Ui {
 public:
  explicit TerminalUi(const Session& session) : session_(session) {}

  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& prompt) override;
  void SetStatusText(const std::string&) override {}
  void SetProgressRunning(bool) override {}
  void SetWindowEnabled(bool) override {}
  std::string ChooseOpenFile() override { return file_; }
  std::string ChooseSaveFile() override { return file_; }
  void Changed(Section section, int index) override;
  // The fixed message; where the window shows nothing after its first line
  // (a file that is no settings file), the reason follows on the next line:
  // the line end where it failed, or the checksum found and expected.
  void ReportFileFailure(const FileResult& result) override;

  // The path that stands for the file dialogs' choice.
  void set_file(const std::string& file) { file_ = file; }
  // Show each step of a multi-transaction run as it starts.
  void set_show_progress(bool on) { show_progress_ = on; }

  // "Basic", "PSN page 3", "Schedule Wednesday" or "Radiotext": what the
  // selected tab, page and day make a transaction work on.
  std::string SelectedStep() const;

 private:
  const Session& session_;
  std::string file_;
  bool show_progress_ = false;
  std::string last_step_;
};

}  // namespace corvex::cli
