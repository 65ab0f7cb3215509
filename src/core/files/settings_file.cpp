// The File menu: New, Open, Save and Save As, the current file name and the
// caption. Open converts the whole file before anything changes; Save writes
// a temporary file beside the target and renames it over the old one
// (file_io.h: flushed to the disk before and after the rename).

#include "core/files/settings_file.h"

#include <string>

#include "core/basic/basic_settings.h"
#include "core/clock/clock.h"
#include "core/files/file_io.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

constexpr char kOpenError[] = "Error opening file ";
constexpr char kSaveError[] = "Error saving file ";

void NotifyEverything(Ui& ui) {
  ui.Changed(Section::kAll);
  ui.Changed(Section::kSelection);
  ui.Changed(Section::kFile);
}

}  // namespace

ParsedSettings ReadSettingsFile(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) {
    ParsedSettings result;
    result.error = error;
    // A file that cannot be read is not a checksum failure: say why.
    if (result.error.empty()) result.error = "The file cannot be read.";
    return result;
  }
  return ParseSettingsFile(bytes);
}

std::string CaptionText(const Session& session) {
  if (session.current_file_name.empty()) return kAppTitle;
  return std::string(kAppTitle) + " - " + session.current_file_name;
}

void ResetFileState(Session& session, Ui& ui) {
  session.current_file_name.clear();
  ui.Changed(Section::kFile);
}

void ClearAll(Session& session, const LocalDateTime& now) {
  ViewState& view = session.view;
  view.main_tab = MainTab::kBasic;
  ClearBasicPage(session, now);
  for (int p = 0; p < kPsPages; ++p) {
    view.ps_page = p;
    ClearPsPage(session);
  }
  view.ps_page = 0;
  for (int d = 0; d < kScheduleDays; ++d) {
    view.schedule_day = d;
    ClearSchedule(session);
  }
  view.schedule_day = 0;
  ClearRadioText(session);
}

bool NewSettings(Session& session, Ui& ui, const LocalDateTime& now) {
  ResetFileState(session, ui);
  ClearAll(session, now);
  NotifyEverything(ui);
  return true;
}

bool OpenSettings(Session& session, Ui& ui, const LocalDateTime& now) {
  return OpenSettingsFile(session, ui, now, ui.ChooseOpenFile());
}

bool OpenSettingsFile(Session& session, Ui& ui, const LocalDateTime& now, const std::string& path) {
  if (path.empty()) return false;  // cancelled: nothing changes
  ParsedSettings parsed = ReadSettingsFile(path);
  if (!parsed.config) {
    ui.ShowMessage(kOpenError + path + "\r\n" + parsed.error);
    return false;
  }
  // Only now, with every line converted, do the settings change: what
  // ClearAll and the loading steps would leave, in one assignment.
  session.config = std::move(*parsed.config);
  session.view.main_tab = MainTab::kBasic;
  session.view.ps_page = 0;
  session.view.schedule_day = 0;
  UpdateRDSClockControls(session, now);
  session.current_file_name = path;
  NotifyEverything(ui);
  return true;
}

bool SaveSettingsTo(Session& session, Ui& ui, const std::string& path) {
  if (path.empty()) return false;  // cancelled: nothing is written
  const SettingsFileText text = WriteSettingsFile(session.config);
  std::string error = text.error;
  if (error.empty() && !text.quote_field.empty()) error = text.quote_field;
  if (error.empty()) error = ReplaceFile(path, text.bytes);
  if (!error.empty()) {
    // CurrentFileName stays what it was when the save started.
    ui.ShowMessage(kSaveError + path + "\r\n" + error);
    return false;
  }
  session.current_file_name = path;
  ui.Changed(Section::kFile);
  return true;
}

bool SaveSettings(Session& session, Ui& ui) {
  std::string path = session.current_file_name;
  if (path.empty()) path = ui.ChooseSaveFile();
  return SaveSettingsTo(session, ui, path);
}

bool SaveSettingsAs(Session& session, Ui& ui) {
  return SaveSettingsTo(session, ui, ui.ChooseSaveFile());
}

}  // namespace corvex
