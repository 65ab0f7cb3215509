#pragma once
// The fleet file of `corvex-cli fleet`: one INI section per site, naming the
// site's port, baud rate, connect code and settings file. A pure reader
// without Qt, so that any bytes can be thrown at it.
//
//   # the two transmitters of the north valley
//   [north]
//   port = /dev/ttyUSB0
//   baud = 19200
//   connect-code = AB12C
//   settings = north.cvx

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/port_address.h"

namespace corvex::fleet {

// No fleet file is read beyond this size: a wrong file cannot fill memory.
inline constexpr std::size_t kMaxFleetFileBytes = 1024 * 1024;

struct Site {
  std::string name;                 // the section name: printable ASCII, unique
  PortAddress port;                 // read as --port reads it
  int baud = 9600;                  // 2400, 4800, 9600 or 19200
  std::string connect_code;         // 5 ASCII characters; never shown anywhere
  bool connect_code_given = false;  // the file gave it (a station service checks it then)
  std::string token_file;           // corvex:// sites: the token's file (resolved like settings)
  std::string ca_file;              // corvex:// sites: the certificate authority's PEM file
  std::string settings;  // the settings file, resolved against the fleet's folder; may be empty
  int line = 0;          // the section's line, from 1
};

struct FleetParse {
  std::optional<std::vector<Site>> sites;  // set when the whole file was good
  int line = 0;        // the line of the error, from 1; 0 for the file as a whole
  std::string reason;  // one line; of the file's text it names sites and keys only
};

// Reads the fleet file's text. `folder` is the fleet file's folder, which a
// relative `settings` path is taken from (empty: kept as written). Lines end
// in LF or CR LF; blank lines and lines starting with '#' or ';' are skipped;
// a key and its value are separated by '=', blanks around both are dropped.
// The first fault ends the reading: a key outside a section, a duplicate
// site or key, an unknown key, a bad baud rate or connect code, a site
// without a port, a file without a site.
FleetParse ParseFleetFile(std::string_view text, const std::string& folder = {});

// "line 4: unknown key colour", or the reason alone for line 0.
std::string FleetErrorText(const FleetParse& parse);

}  // namespace corvex::fleet
