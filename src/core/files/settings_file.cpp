// The File menu: New, Open, Save and Save As, the current file name and the
// caption. Open converts the whole file before anything changes; Save writes
// a temporary file beside the target and renames it over the old one.

#include "core/files/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/basic/basic_settings.h"
#include "core/clock/clock.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

namespace fs = std::filesystem;

std::string SystemReason(int error_number) { return std::strerror(error_number); }

class File {
 public:
  File(const std::string& path, const char* mode) : file_(std::fopen(path.c_str(), mode)) {}
  explicit File(std::FILE* file) : file_(file) {}
  ~File() {
    if (file_ != nullptr) std::fclose(file_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  std::FILE* get() const { return file_; }
  // Closes and reports whether everything buffered reached the file.
  bool Close() {
    std::FILE* file = file_;
    file_ = nullptr;
    return std::fclose(file) == 0;
  }

 private:
  std::FILE* file_;
};

// The whole file in one read; false with `error` when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    const bool missing =
        !ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    error = missing ? "The file does not exist." : "The file cannot be read: " + ec.message() + ".";
    return false;
  }
  if (fs::is_directory(status)) {
    error = "This is a folder, not a settings file.";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = "This is not a regular file.";
    return false;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    error = "The file cannot be read: " + ec.message() + ".";
    return false;
  }
  if (size > kMaxSettingsFileSize) {
    error = "The file is too large for a settings file (" + std::to_string(size) +
            " bytes; at most " + std::to_string(kMaxSettingsFileSize) + ").";
    return false;
  }
  File file(path, "rb");
  if (file.get() == nullptr) {
    error = "The file cannot be opened: " + SystemReason(errno) + ".";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (got != bytes.size() && std::ferror(file.get()) != 0) {
    error = "The file cannot be read: " + SystemReason(errno) + ".";
    return false;
  }
  bytes.resize(got);
  return true;
}

// Writes `bytes` to `path` through a new file in the same folder that is
// renamed over the target only when complete, so the old file survives any
// failure. Returns an empty string on success, else why it failed.
std::string ReplaceFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::path target(path);
  // Write through a link to its file rather than replacing the link.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status old_status = fs::status(target, ec);
  const bool had_file = fs::exists(old_status);
  if (had_file && fs::is_directory(old_status)) return "This is a folder, not a settings file.";
  // A device, named pipe or socket is no settings file, and renaming the new
  // file over it would replace the special file itself (for root even one in
  // /dev), so it is left alone as Open leaves it.
  if (had_file && !fs::is_regular_file(old_status)) return "This is not a regular file.";
  // A write-protected file stays protected, as it would when written in place.
  constexpr fs::perms kAnyWrite =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (had_file && (old_status.permissions() & kAnyWrite) == fs::perms::none) {
    return "The file is write-protected.";
  }

  std::string temp;
  std::FILE* raw = nullptr;
  int open_errno = 0;
  for (int attempt = 0; attempt < 100 && raw == nullptr; ++attempt) {
    temp = target.string() + ".~save" + std::to_string(attempt) + ".tmp";
    errno = 0;
    raw = std::fopen(temp.c_str(), "wbx");  // exclusive: never reuse a stranger's file
    open_errno = errno;
    if (raw == nullptr && open_errno != EEXIST) break;
  }
  if (raw == nullptr) return "The file cannot be created: " + SystemReason(open_errno) + ".";

  File file(raw);
  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  int write_errno = errno;
  if (!file.Close() && written) {
    written = false;
    write_errno = errno;
  }
  if (!written) {
    fs::remove(temp, ec);
    return "The file cannot be written: " + SystemReason(write_errno != 0 ? write_errno : EIO) +
           ".";
  }
  if (had_file) fs::permissions(temp, old_status.permissions(), ec);
  fs::rename(temp, target, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(temp, ec);
    return "The file cannot be replaced: " + reason + ".";
  }
  return {};
}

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
  const SettingsFileText text = WriteSettingsFile(session.config);
  std::string error = text.error;
  if (error.empty() && !text.quote_field.empty()) error = text.quote_field;
  if (error.empty()) error = ReplaceFile(path, text.bytes);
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
