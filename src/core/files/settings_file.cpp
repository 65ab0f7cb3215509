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

void NotifyEverything(Ui& ui) {
  ui.Changed(Section::kAll);
  ui.Changed(Section::kSelection);
  ui.Changed(Section::kFile);
}

}  // namespace

ParsedSettings ReadSettingsFile(const std::string& path) {
  std::string bytes;
  std::string error;
  ParsedSettings parsed;
  if (!ReadWholeFile(path, bytes, error)) {
    parsed.result.status = FileStatus::kCannotRead;
    // A file that cannot be read is not a checksum failure: say why.
    parsed.result.reason = error.empty() ? "The file cannot be read." : error;
  } else {
    parsed = ParseSettingsFile(bytes);
  }
  parsed.result.path = path;
  return parsed;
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
  for (int p = 0; p < kPsPages; ++p) ClearPsPage(session.config, p);
  for (int d = 0; d < kScheduleDays; ++d) ClearSchedule(session.config.schedule, d);
  view.ps_page = 0;
  view.schedule_day = 0;
  ClearRadioText(session.config);
}

FileResult NewSettings(Session& session, Ui& ui, const LocalDateTime& now) {
  ResetFileState(session, ui);
  ClearAll(session, now);
  NotifyEverything(ui);
  return {};
}

FileResult OpenSettings(Session& session, Ui& ui, const LocalDateTime& now) {
  return OpenSettingsFile(session, ui, now, ui.ChooseOpenFile());
}

namespace {

// Only with every line converted do the settings change: what ClearAll and
// the loading steps would leave, in one assignment.
FileResult Load(Session& session, Ui& ui, const LocalDateTime& now, const std::string& name,
                ParsedSettings parsed) {
  if (!parsed.config) {
    ui.ReportFileFailure(parsed.result);
    return std::move(parsed.result);
  }
  session.config = std::move(*parsed.config);
  session.view.main_tab = MainTab::kBasic;
  session.view.ps_page = 0;
  session.view.schedule_day = 0;
  UpdateRDSClockControls(session, now);
  session.current_file_name = name;
  NotifyEverything(ui);
  return std::move(parsed.result);
}

}  // namespace

FileResult OpenSettingsFile(Session& session, Ui& ui, const LocalDateTime& now,
                            const std::string& path) {
  if (path.empty()) return FileResult::Cancelled();  // nothing changes
  return Load(session, ui, now, path, ReadSettingsFile(path));
}

FileResult OpenSettingsBytes(Session& session, Ui& ui, const LocalDateTime& now,
                             const std::string& name, std::string_view bytes) {
  ParsedSettings parsed = ParseSettingsFile(bytes);
  parsed.result.path = name;
  return Load(session, ui, now, name, std::move(parsed));
}

FileResult SaveSettingsTo(Session& session, Ui& ui, const std::string& path) {
  if (path.empty()) return FileResult::Cancelled();  // nothing is written
  return SaveSettingsWith(session, ui, path,
                          [&path](const std::string& bytes) { return ReplaceFile(path, bytes); });
}

FileResult SaveSettingsWith(Session& session, Ui& ui, const std::string& path,
                            const FileWriter& write) {
  const SettingsFileText text = WriteSettingsFile(session.config);
  std::string error = text.error;
  if (error.empty() && !text.quote_field.empty()) error = text.quote_field;
  if (error.empty()) error = write(text.bytes);
  if (!error.empty()) {
    // CurrentFileName stays what it was when the save started.
    FileResult result;
    result.status = FileStatus::kCannotWrite;
    result.path = path;
    result.reason = error;
    ui.ReportFileFailure(result);
    return result;
  }
  session.current_file_name = path;
  ui.Changed(Section::kFile);
  return {};
}

FileResult SaveSettings(Session& session, Ui& ui) {
  std::string path = session.current_file_name;
  if (path.empty()) path = ui.ChooseSaveFile();
  return SaveSettingsTo(session, ui, path);
}

FileResult SaveSettingsAs(Session& session, Ui& ui) {
  return SaveSettingsTo(session, ui, ui.ChooseSaveFile());
}

}  // namespace corvex
