#pragma once
// "-" as the settings file of a command: standard input where the command
// reads the file, standard output where it writes one, so that corvex-cli can
// sit in a pipe (`corvex-cli read-all - | gzip`, `corvex-cli show - < a.cvx`).
// Any other name goes to the core's file functions unchanged, Save's
// safe replace included.

#include <string>

#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex::cli {

inline constexpr char kStandardStream[] = "-";

// OpenSettingsFile, with "-" read from standard input (at most
// kMaxSettingsFileSize bytes); the same message names "-" when it fails.
FileResult OpenSettingsArgument(Session& session, Ui& ui, const LocalDateTime& now,
                                const std::string& path);
// SaveSettingsTo, with "-" written to standard output.
FileResult SaveSettingsArgument(Session& session, Ui& ui, const std::string& path);
// Whether `read TAB FILE` has settings to start from: the file exists, or
// for "-", standard input is not a terminal and holds something.
bool SettingsArgumentExists(const std::string& path);

}  // namespace corvex::cli
