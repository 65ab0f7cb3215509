/*
 * Lets "-" stand for standard input or output as a settings file argument, and passes any other
 * path to the core's file functions. Standard input is read at most once per process into a static
 * Input, which OpenSettingsArgument and SettingsArgumentExists share, so checking first does not
 * use up the data that the open needs.
 */
#include "cli/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/files/settings_file.h"

namespace corvex::cli {

namespace {

struct Input {
  std::string bytes;
  std::string error;  // non-empty: nothing usable was read
};

// Standard input, read once: `read` looks at it before it opens it.
const Input& StandardInput() {
  // Reads in 64 KiB chunks until a short read. Once the total passes kMaxSettingsFileSize, the
  // bytes are dropped and only the error is kept, so an oversized input is not partly parsed.
  static const Input input = [] {
    Input read;
    char buffer[65536];
    for (;;) {
      const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
      read.bytes.append(buffer, got);
      if (read.bytes.size() > kMaxSettingsFileSize) {
        read.error = "The input is too large for a settings file (more than " +
                     std::to_string(kMaxSettingsFileSize) + " bytes).";
        read.bytes.clear();
        return read;
      }
      // A short read means end of file or a failure; ferror below tells the two apart.
      if (got < sizeof buffer) break;
    }
    if (std::ferror(stdin)) {
      read.error = std::string("Standard input cannot be read: ") + std::strerror(errno) + ".";
      read.bytes.clear();
    }
    return read;
  }();
  return input;
}

bool IsStandardStream(const std::string& path) { return path == kStandardStream; }

}  // namespace

FileResult OpenSettingsArgument(Session& session, Ui& ui, const LocalDateTime& now,
                                const std::string& path) {
  if (!IsStandardStream(path)) return OpenSettingsFile(session, ui, now, path);
  const Input& input = StandardInput();
  // A read failure is reported like a failing file: status kCannotRead, with "-" as the path.
  if (!input.error.empty()) {
    FileResult result;
    result.status = FileStatus::kCannotRead;
    result.path = path;
    result.reason = input.error;
    ui.ReportFileFailure(result);
    return result;
  }
  return OpenSettingsBytes(session, ui, now, path, input.bytes);
}

FileResult SaveSettingsArgument(Session& session, Ui& ui, const std::string& path) {
  if (!IsStandardStream(path)) return SaveSettingsTo(session, ui, path);
  return SaveSettingsWith(session, ui, path, [](const std::string& bytes) -> std::string {
    // Success needs every byte written and the flush to succeed; otherwise errno's text becomes
    // the failure message.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                         std::fflush(stdout) == 0;
    if (written) return {};
    return std::string("Standard output cannot be written: ") + std::strerror(errno) + ".";
  });
}

bool SettingsArgumentExists(const std::string& path) {
  if (!IsStandardStream(path)) {
    std::error_code no_throw;
    return std::filesystem::exists(path, no_throw);
  }
  // A terminal on stdin counts as no settings and is tested first, so that no read waits for
  // typing; an input that failed to read counts as present, so that the open reports its error.
  return !isatty(STDIN_FILENO) &&
         (!StandardInput().bytes.empty() || !StandardInput().error.empty());
}

}  // namespace corvex::cli
