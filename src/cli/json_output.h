#pragma once
// What `diff`, `show` and `lint` print: the differences as lines, and with
// --json each command's output as one JSON document (UTF-8, the settings'
// Windows-1252 texts converted, every string escaped as JSON requires).

#include <string>
#include <vector>

#include "core/config.h"
#include "core/onair/on_air.h"
#include "core/operations/compare.h"

namespace corvex::cli {

// One line per difference: section, item, the file's value, the encoder's
// value, separated by tabs (a value never holds one: control characters
// show as \xNN).
std::string DifferenceLines(const std::vector<Difference>& differences);

// {"equal": bool, "differences": [{"section", "item", "tab", "page",
// "segment", "day", "hour", "entry", "field", "file", "encoder"}]}, the
// place names present only where they apply, numbers counted from 1 as the
// window shows them (hour 0..23).
std::string DifferencesJson(const std::vector<Difference>& differences);

// Every section of a settings file, as `show` prints it.
std::string SettingsJson(const EncoderConfig& config);

// {"findings": [{"kind", "where", "detail"}]}, as `lint` lists them.
std::string FindingsJson(const std::vector<Finding>& findings);

}  // namespace corvex::cli
