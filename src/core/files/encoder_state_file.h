#pragma once
// The small text file beside a settings file (NAME.cvx → NAME.cvx.state) in
// which the command line keeps what the encoder holds between runs: which
// port and wire character set it speaks of, and the write frames the encoder
// last acknowledged or reported, one per line in hexadecimal:
//
//   Velmora Corvex encoder state 1
//   port=/dev/ttyUSB0
//   charset=windows-1252
//   frame=0201004332303103F1
//
// A file that is missing, cannot be read, or holds anything else (another
// version, a line not of this form, a port that is no port name, a frame
// with a bad checksum, a connect frame) counts as nothing known. It never holds the connect code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports.h"
#include "core/session.h"

namespace corvex {

struct EncoderState {
  PortAddress port;
  WireCharset charset = WireCharset::kWindows1252;
  std::vector<Bytes> frames;
  friend bool operator==(const EncoderState&, const EncoderState&) = default;
};

// `settings_path` + ".state".
std::string EncoderStatePath(const std::string& settings_path);

std::string FormatEncoderState(const EncoderState& state);
std::optional<EncoderState> ParseEncoderState(std::string_view text);

// The state beside `settings_path`, or nothing when there is none to trust.
std::optional<EncoderState> LoadEncoderState(const std::string& settings_path);
// Replaces the state beside `settings_path` durably; empty on success, else
// why it failed.
std::string SaveEncoderState(const std::string& settings_path, const EncoderState& state);
// Removes the state beside `settings_path`; true when none is left.
bool RemoveEncoderState(const std::string& settings_path);

}  // namespace corvex
