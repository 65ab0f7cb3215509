#pragma once
// Settings files (.cvx): 1262 lines of CR LF text, one value a line (text in
// double quotes without escaping, integer, or #TRUE#/#FALSE#), the last line
// the byte sum of the first 6993 bytes of the data part. Bytes are
// Windows-1252 and pass unchanged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex {

inline constexpr int kSettingsFileLines = 1262;
inline constexpr std::size_t kChecksumSpan = 6993;
inline constexpr char kFileFilter[] = "Velmora Corvex Files (*.cvx)";
inline constexpr char kFileSuffix[] = "cvx";
// A settings file of normal texts is about 7 to 20 KB; any file above this is
// refused before it is read, so a wrong choice of file cannot fill memory.
inline constexpr std::uintmax_t kMaxSettingsFileSize = 16u * 1024u * 1024u;

// The whole file for `config`, checksum line included, or the name of the
// field that the format cannot carry: a text holding a double quote or a line
// break, or a number outside what its control can hold.
struct SettingsFileText {
  std::string bytes;
  std::string quote_field;  // non-empty: nothing can be written
  std::string error;        // then: why, naming the field, for the save message
};
SettingsFileText WriteSettingsFile(const EncoderConfig& config);

// Checks the checksum and converts every line; only a fully converted file
// gives a config, otherwise `result` says why (kNotSettingsFile, kBadValue).
struct ParsedSettings {
  std::optional<EncoderConfig> config;
  FileResult result;
};
ParsedSettings ParseSettingsFile(std::string_view bytes);
// Reads the file at `path` (refusing one larger than kMaxSettingsFileSize
// before reading it) and parses it; kCannotRead says why a file could not be
// read. The result names `path`.
ParsedSettings ReadSettingsFile(const std::string& path);

// The window caption: "Velmora Corvex", or "Velmora Corvex - " and the path.
std::string CaptionText(const Session& session);

// CurrentFileName empty, caption back to the title.
void ResetFileState(Session& session, Ui& ui);
// Clears every tab (Basic, the ten PS pages, the seven days, RadioText) and
// leaves the PS and schedule selection on their first tab, main tab Basic.
void ClearAll(Session& session, const LocalDateTime& now);

FileResult NewSettings(Session& session, Ui& ui, const LocalDateTime& now);
// Asks for a file through the Ui; verifies and converts it whole before
// anything changes. On failure reports "Error opening file " + path + CR LF +
// description, and the settings, CurrentFileName and caption stay as they were.
FileResult OpenSettings(Session& session, Ui& ui, const LocalDateTime& now);
// The same with a path given (the command line); empty path = cancelled.
FileResult OpenSettingsFile(Session& session, Ui& ui, const LocalDateTime& now,
                            const std::string& path);
// The same with the file's bytes at hand (standard input); `name` stands for
// the file in messages and becomes CurrentFileName.
FileResult OpenSettingsBytes(Session& session, Ui& ui, const LocalDateTime& now,
                             const std::string& name, std::string_view bytes);
// Writes CurrentFileName (asking for a name when empty) through a temporary
// file renamed over the old one, so a failed Save never destroys it. On
// failure reports "Error saving file " + path + CR LF + description and
// CurrentFileName returns to its value at the start.
FileResult SaveSettings(Session& session, Ui& ui);
FileResult SaveSettingsAs(Session& session, Ui& ui);
// Save to a given path (the command line).
FileResult SaveSettingsTo(Session& session, Ui& ui, const std::string& path);
// Save with `write` putting the whole file in place (standard output, say):
// it returns why it failed, or nothing. `path` names the file in messages and
// becomes CurrentFileName.
using FileWriter = std::function<std::string(const std::string& bytes)>;
FileResult SaveSettingsWith(Session& session, Ui& ui, const std::string& path,
                            const FileWriter& write);

}  // namespace corvex
