#pragma once
// The link corvex-cli runs with: each of port, baud rate and character set
// from its option, else from what the window remembers, else the default
// (settings/remembered_link.h); and the texts that say so: the lines of
// `config`, and the line that --trace and --progress start with.

#include <QString>
#include <string>

#include "cli/cli_options.h"
#include "settings/remembered_link.h"

namespace corvex::cli {

// The options' link with the remembered values and the defaults filled in
// where no option was given; the connect code is the option's or the
// default. `settings_path` empty: the user's settings.
EffectiveLink EffectiveLinkOf(const Options& options, const QString& settings_path = {});

// What `config` prints: one line per setting, in this order, each the name,
// the value and where it came from ("option", "remembered" or "default"),
// separated by one tab:
//   port<TAB>Com3<TAB>remembered
//   baud<TAB>9600<TAB>default
//   charset<TAB>rds<TAB>option
std::string ConfigText(const EffectiveLink& effective);

// "Link: port Com3 (remembered), baud 9600 (default), charset rds (option)",
// with a line end; the character set only where the command's texts travel
// under it.
std::string LinkSourcesLine(const EffectiveLink& effective, bool with_charset);

}  // namespace corvex::cli
