// corvex-cli fleet check against 20 encoder simulators at once, against the
// same check of one site: the wall time of each (median of the runs, the
// whole program from start to exit) and their ratio. Target: the 20 sites
// take at most 1.5 times as long as one.
//
// Usage: fleet_bench [--sites N] [--runs R]

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sim_process.h"

namespace corvex {
namespace {

using Millis = std::chrono::duration<double, std::milli>;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string FleetText(const std::vector<std::unique_ptr<testing::SimProcess>>& sims, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "[site" + std::to_string(i + 1) + "]\nport = " + sims[i]->link().toStdString() + "\n";
  }
  return text;
}

// One run of `corvex-cli fleet FILE check`: its wall time, or a negative
// value when it did not end with every site ok.
double TimeCheck(const QString& folder, const QString& fleet) {
  QProcess cli;
  cli.setWorkingDirectory(folder);
  const auto start = std::chrono::steady_clock::now();
  cli.start(QStringLiteral(CORVEX_CLI_PATH), {"fleet", fleet, "check"});
  cli.waitForFinished(-1);
  const double ms = Millis(std::chrono::steady_clock::now() - start).count();
  if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
    std::fprintf(stderr, "fleet_bench: the check failed:\n%s%s", cli.readAllStandardOutput().data(),
                 cli.readAllStandardError().data());
    return -1;
  }
  return ms;
}

int Run(int sites, int runs) {
  QTemporaryDir dir;
  std::vector<std::unique_ptr<testing::SimProcess>> sims;
  for (int i = 0; i < sites; ++i) {
    sims.push_back(std::make_unique<testing::SimProcess>(QString(), "sim", /*log=*/false));
    if (!sims.back()->Start()) {
      std::fprintf(stderr, "fleet_bench: simulator %d did not come up\n", i + 1);
      return 1;
    }
  }
  if (!testing::WriteFileBytes(dir.filePath("one.ini"), FleetText(sims, 1)) ||
      !testing::WriteFileBytes(dir.filePath("all.ini"), FleetText(sims, sites))) {
    return 1;
  }
  std::vector<double> one, all;
  // Interleaved, each first in turn, so that a busy moment of the machine
  // hits both alike.
  for (int r = 0; r < runs; ++r) {
    if (r % 2 == 0) one.push_back(TimeCheck(dir.path(), "one.ini"));
    all.push_back(TimeCheck(dir.path(), "all.ini"));
    if (r % 2 == 1) one.push_back(TimeCheck(dir.path(), "one.ini"));
    if (one.back() < 0 || all.back() < 0) return 1;
  }
  const double one_ms = Median(one), all_ms = Median(all);
  const double ratio = all_ms / one_ms;
  std::printf("fleet check, 1 site:    %7.1f ms (median of %d)\n", one_ms, runs);
  std::printf("fleet check, %2d sites:  %7.1f ms (median of %d)\n", sites, all_ms, runs);
  std::printf("ratio: %.2f (target at most 1.5) %s\n", ratio, ratio <= 1.5 ? "PASS" : "FAIL");
  return ratio <= 1.5 ? 0 : 1;
}

}  // namespace
}  // namespace corvex

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int sites = 20, runs = 15;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--sites") == 0) sites = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  }
  return corvex::Run(sites, runs);
}
