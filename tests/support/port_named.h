#pragma once
// A port address from its name, read as --port reads it, for tests that name
// a line as text (the simulator's pseudo-terminal, a tcp:// or unix:
// address). A name that does not read is the test's own fault: it stops the
// test program at once, naming it.

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <utility>

#include "core/link/link_settings_text.h"

namespace corvex {

// How GoogleTest shows an address in a failure: by its name.
inline void PrintTo(const PortAddress& address, std::ostream* out) {
  *out << '"' << PortAddressText(address) << '"';
}

}  // namespace corvex

namespace corvex::testing {

inline PortAddress PortNamed(std::string_view name) {
  PortAddressRead read = ReadPortAddress(name);
  if (!read.address) {
    std::fprintf(stderr, "not a port name: \"%.*s\": %s\n", static_cast<int>(name.size()),
                 name.data(), read.reason.c_str());
    std::abort();
  }
  return std::move(*read.address);
}

}  // namespace corvex::testing
