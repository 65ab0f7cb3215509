#pragma once
// `corvex-cli show`: every section of a settings file as readable text.

#include <string>

#include "core/config.h"

namespace corvex::cli {

// UTF-8 text for the terminal; the settings' Windows-1252 bytes are
// converted, control characters shown as \xNN.
std::string SettingsSummary(const EncoderConfig& config);

}  // namespace corvex::cli
