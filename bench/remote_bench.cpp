// The station service across the network, as processes: corvexd listening
// over TLS (a certificate of a throwaway authority made with the openssl
// command line, an operator token), corvex-cli with --port corvex://.
//
// 1. corvex-cli fleet check of N stations (one simulator and one corvexd
//    each) against the check of one: wall time of the whole program, median
//    of the runs, alternated. Target: N = 20 takes at most 1.5 times one.
// 2. A Read All at 19200 baud (the simulator at line rate) over TLS on
//    loopback against the same station's local socket: wall time, median of
//    the runs, alternated, each first in turn; both files byte-identical.
//    Target: at most 3 % slower.
//
// Usage: remote_bench [--sites N] [--fleet-runs R] [--read-all-runs R]

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "remote_rig.h"

namespace corvex {
namespace {

using bench::kLineBaud;
using bench::Median;
using bench::Station;
using bench::TimeCli;

std::string FleetText(const std::vector<std::unique_ptr<Station>>& stations, int count,
                      const QString& folder) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "[site" + std::to_string(i + 1) + "]\nport = " + stations[i]->Remote().toStdString() +
            "\ntoken-file = " + folder.toStdString() +
            "/bench.token\nca-file = " + folder.toStdString() + "/ca.pem\n";
  }
  return text;
}

bool FleetOverTls(const QString& folder, int sites, int runs) {
  std::vector<std::unique_ptr<Station>> stations;
  for (int i = 0; i < sites; ++i) {
    stations.push_back(std::make_unique<Station>(folder, i + 1));
    if (!stations.back()->Start(folder, {})) {
      std::fprintf(stderr, "remote_bench: station %d did not come up:\n%s\n", i + 1,
                   stations.back()->service.Log().c_str());
      return false;
    }
  }
  if (!testing::WriteFileBytes(folder + "/one.ini", FleetText(stations, 1, folder)) ||
      !testing::WriteFileBytes(folder + "/all.ini", FleetText(stations, sites, folder))) {
    return false;
  }
  // For a profiler: the stations stay up and the folder is named.
  if (qEnvironmentVariableIsSet("REMOTE_BENCH_HOLD")) {
    std::printf("holding: %s\n", qPrintable(folder));
    std::fflush(stdout);
    QThread::sleep(qEnvironmentVariableIntValue("REMOTE_BENCH_HOLD"));
  }
  std::vector<double> one, all, one_cpu, all_cpu;
  double cpu = 0;
  auto check = [&](const char* file, std::vector<double>& wall, std::vector<double>& used) {
    wall.push_back(TimeCli(folder, {"fleet", file, "check"}, &cpu));
    used.push_back(cpu);
  };
  for (int r = 0; r < runs; ++r) {
    if (r % 2 == 0) check("one.ini", one, one_cpu);
    check("all.ini", all, all_cpu);
    if (r % 2 == 1) check("one.ini", one, one_cpu);
    if (one.back() < 0 || all.back() < 0) return false;
  }
  const double one_ms = Median(one), all_ms = Median(all), ratio = all_ms / one_ms;
  std::printf("fleet check over TLS, 1 station:    %7.1f ms (median of %d)\n", one_ms, runs);
  std::printf("fleet check over TLS, %2d stations:  %7.1f ms (median of %d)\n", sites, all_ms,
              runs);
  std::printf("corvex-cli CPU time, 1 / %d stations: %.1f / %.1f ms (medians)\n", sites,
              Median(one_cpu), Median(all_cpu));
  std::printf("ratio: %.2f (target at most 1.5) %s\n", ratio, ratio <= 1.5 ? "PASS" : "FAIL");
  return ratio <= 1.5;
}

bool ReadAllOverTls(const QString& folder, int runs) {
  Station station(folder, 0);
  if (!station.Start(folder, {"--throttle", "--baud", QString::number(kLineBaud)})) {
    std::fprintf(stderr, "remote_bench: the line-rate station did not come up\n");
    return false;
  }
  const QStringList local{"--port", station.service.port()};
  const QStringList remote = station.RemoteArgs(folder);
  std::vector<double> through_local, through_tls;
  for (int r = 0; r < runs; ++r) {
    const QString l = folder + "/local.cvx", t = folder + "/tls.cvx";
    if (r % 2 == 0) through_local.push_back(TimeCli(folder, QStringList{"read-all", l} + local));
    through_tls.push_back(TimeCli(folder, QStringList{"read-all", t} + remote));
    if (r % 2 == 1) through_local.push_back(TimeCli(folder, QStringList{"read-all", l} + local));
    if (through_local.back() < 0 || through_tls.back() < 0) return false;
    if (testing::ReadFileBytes(l) != testing::ReadFileBytes(t)) {
      std::fprintf(stderr, "remote_bench: the two Read All files differ\n");
      return false;
    }
  }
  const double local_ms = Median(through_local), tls_ms = Median(through_tls);
  const double slower = (tls_ms / local_ms - 1) * 100;
  std::printf("Read All at %d baud, local socket: %7.1f ms (median of %d)\n", kLineBaud, local_ms,
              runs);
  std::printf("Read All at %d baud, TLS loopback: %7.1f ms (median of %d)\n", kLineBaud, tls_ms,
              runs);
  std::printf("TLS slower by %+.2f %% (target at most 3 %%) %s\n", slower,
              slower <= 3 ? "PASS" : "FAIL");
  return slower <= 3;
}

}  // namespace
}  // namespace corvex

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int sites = 20, fleet_runs = 9, read_all_runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--sites") == 0) sites = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--fleet-runs") == 0) fleet_runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--read-all-runs") == 0) {
      read_all_runs = std::max(0, std::atoi(argv[i + 1]));
    }
  }
  QTemporaryDir dir;
  if (!dir.isValid() || !corvex::bench::MakeCredentials(dir.path())) return 1;
  const bool fleet = corvex::FleetOverTls(dir.path(), sites, fleet_runs);
  // --read-all-runs 0 measures the fleet only.
  const bool read_all = read_all_runs == 0 || corvex::ReadAllOverTls(dir.path(), read_all_runs);
  return fleet && read_all ? 0 : 1;
}
