#pragma once
// The bound of every wait of the tests' child processes.

namespace corvex::testing {

// The bound of a wait for something that must happen: long enough for any
// machine, so that it only ends a wait that would otherwise hang.
inline constexpr int kHangMs = 60000;

}  // namespace corvex::testing
