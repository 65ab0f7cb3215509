#pragma once
// What the benchmarks of the station across the network share: the
// throwaway credentials (made with the openssl command line), a simulator
// with a corvexd on its line listening at its local socket and over TLS,
// and one timed corvex-cli run. CORVEX_CLI_PATH names the program.

#include <sys/resource.h>

#include <QCryptographicHash>
#include <QProcess>
#include <QTcpServer>
#include <chrono>
#include <cstdio>
#include <string>

#include "sim_process.h"
#include "station_process.h"
#include "test_certificates.h"

namespace corvex::bench {

using Millis = std::chrono::duration<double, std::milli>;
inline constexpr int kLineBaud = 19200;
inline constexpr char kToken[] = "bench-operator-token-0123456789abcdefghijklm";

// ca.pem, station.pem and station.key (for 127.0.0.1), the token file of
// the clients and the service's token list, in `folder`.
inline bool MakeCredentials(const QString& folder) {
  const QByteArray hash = QCryptographicHash::hash(kToken, QCryptographicHash::Sha256).toHex();
  return testing::WriteFileBytes(folder + "/bench.token", std::string(kToken) + "\n") &&
         testing::WriteFileBytes(folder + "/station.tokens",
                                 "bench operator " + hash.toStdString() + "\n") &&
         testing::MakeAuthority(folder, "ca") &&
         testing::MakeServerCertificate(folder, "station", "ca", {"IP:127.0.0.1"});
}

inline quint16 FreePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// A simulator and a corvexd on its line that listens at its local socket and
// over TLS at `port`.
struct Station {
  Station(const QString& folder, int index)
      : sim(folder, QStringLiteral("sim%1").arg(index), false),
        service(folder, QStringLiteral("corvexd%1").arg(index)) {}
  bool Start(const QString& folder, const QStringList& sim_args) {
    port = FreePort();
    return port != 0 && sim.Start(sim_args) &&
           service.Start(sim.link(), {"--baud", QString::number(kLineBaud), "--listen",
                                      QStringLiteral("tls://127.0.0.1:%1").arg(port), "--tls-cert",
                                      folder + "/station.pem", "--tls-key", folder + "/station.key",
                                      "--tokens", folder + "/station.tokens"}) &&
           service.WaitForLog("listening at tls://") && service.WaitForLog(" open at ");
  }
  QString Remote() const { return QStringLiteral("corvex://127.0.0.1:%1").arg(port); }
  // corvex-cli's options for this station across the network.
  QStringList RemoteArgs(const QString& folder) const {
    return {"--port",    Remote(),          "--token-file", folder + "/bench.token",
            "--ca-file", folder + "/ca.pem"};
  }

  testing::SimProcess sim;
  testing::StationProcess service;
  quint16 port = 0;
};

// The CPU time (user and system) of the children that ended so far.
inline double ChildCpuMs() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// One corvex-cli run: its wall time, or a negative value when it failed;
// its CPU time goes to `cpu_ms` when given.
inline double TimeCli(const QString& folder, const QStringList& args, double* cpu_ms = nullptr) {
  const double cpu_before = ChildCpuMs();
  QProcess cli;
  cli.setWorkingDirectory(folder);
  const auto start = std::chrono::steady_clock::now();
  cli.start(QStringLiteral(CORVEX_CLI_PATH), args);
  cli.waitForFinished(-1);
  const double ms = Millis(std::chrono::steady_clock::now() - start).count();
  if (cpu_ms != nullptr) *cpu_ms = ChildCpuMs() - cpu_before;
  if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
    std::fprintf(stderr, "corvex-cli %s failed:\n%s%s", qPrintable(args.join(' ')),
                 cli.readAllStandardOutput().data(), cli.readAllStandardError().data());
    return -1;
  }
  return ms;
}

}  // namespace corvex::bench
