#pragma once
// What several benchmarks need alike: the median of their runs, a
// pseudo-terminal set to pass every byte as it is, and a process's CPU time.

#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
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

// The CPU time of every thread of the process in seconds: the scheduler's
// nanoseconds where the system keeps them, else the clock ticks of stat.
inline double CpuSecondsOf(qint64 pid) {
  const QString tasks = QString("/proc/%1/task").arg(pid);
  double ns = 0;
  bool precise = false;
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::ifstream in((tasks + "/" + task + "/schedstat").toStdString());
    double runtime = 0;
    if (in >> runtime) {
      ns += runtime;
      precise = true;
    }
  }
  if (precise) return ns / 1e9;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / double(sysconf(_SC_CLK_TCK));
}

}  // namespace corvex::bench
