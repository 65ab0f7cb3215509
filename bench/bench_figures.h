#pragma once
// What several benchmarks need alike: the median of their runs, and a
// pseudo-terminal set to pass every byte as it is.

#include <termios.h>

#include <algorithm>
#include <vector>

namespace corvex::bench {

// The middle run (the upper of the two middle ones); 0 for none.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

inline void MakeRaw(int fd) {
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
}

}  // namespace corvex::bench
