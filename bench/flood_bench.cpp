// The station service under a flood of connections without a token, as
// processes: the simulator, corvexd listening at its local socket and over
// TLS (a throwaway authority made with the openssl command line), and
// corvex-cli clients with the operator's token.
//
// Two floods run beside the clients for the whole measurement, from
// loopback addresses other than the clients' own:
//  - silent TCP connections from 32 addresses (127.0.1.1 ...), 16 held from
//    each, every one the service drops opened again at once;
//  - TLS connections from 8 more (127.0.2.1 ...) that finish their
//    handshake and never say hello, 8 from each, reopened the same way.
// Measured: the wall time of `corvex-cli ta on` / `ta off` across the
// network and on the local socket, R runs each, without the flood and with
// it. Target: every run under the flood ends well within 1 s.
//
// Usage: flood_bench [--runs R]

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "remote_rig.h"

namespace corvex {
namespace {

using bench::Median;
using bench::Station;
using bench::TimeCli;

constexpr int kSilentAddresses = 32;
constexpr int kSilentPerAddress = 16;
// As many as the service takes without a token from one address: the
// hello-less connections fill its whole budget rather than churn their own.
constexpr int kHelloLessAddresses = 8;
constexpr int kHelloLessPerAddress = 8;
constexpr double kTargetMs = 1000;

// Silent TCP connections, held open; one the service closes is opened
// again at once. Runs on a thread of its own until `stop`.
class SilentFlood {
 public:
  explicit SilentFlood(quint16 port) : port_(port) {}
  ~SilentFlood() { Stop(); }

  void Start() {
    thread_ = std::thread([this] { Run(); });
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  long opened() const { return opened_; }

 private:
  int Open(int address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl((127u << 24) | (1u << 8) | static_cast<unsigned>(address + 1));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
      ::close(fd);
      return -1;
    }
    ++opened_;
    return fd;
  }

  void Run() {
    std::vector<pollfd> held(kSilentAddresses * kSilentPerAddress);
    for (std::size_t i = 0; i < held.size(); ++i) {
      held[i] = {Open(static_cast<int>(i) / kSilentPerAddress), POLLIN, 0};
    }
    while (!stop_) {
      ::poll(held.data(), held.size(), 20);
      for (std::size_t i = 0; i < held.size(); ++i) {
        pollfd& entry = held[i];
        if (entry.fd >= 0 && entry.revents == 0) continue;
        // Closed by the service (or never opened): open it again.
        if (entry.fd >= 0) ::close(entry.fd);
        entry = {Open(static_cast<int>(i) / kSilentPerAddress), POLLIN, 0};
      }
    }
    for (pollfd& entry : held) {
      if (entry.fd >= 0) ::close(entry.fd);
    }
  }

  quint16 port_;
  std::atomic<bool> stop_{false};
  std::atomic<long> opened_{0};
  std::thread thread_;
};

// TLS connections that finish their handshake and say nothing more; one the
// service closes is opened again at once. Lives on a QThread of its own.
class HelloLessFlood : public QObject {
 public:
  HelloLessFlood(quint16 port, const QString& ca_file) : port_(port), ca_file_(ca_file) {}

  void Start() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(ca_file_, QSsl::Pem));
    for (int address = 0; address < kHelloLessAddresses; ++address) {
      for (int i = 0; i < kHelloLessPerAddress; ++i) {
        auto* socket = new QSslSocket(this);
        socket->setSslConfiguration(tls);
        const QHostAddress from(QStringLiteral("127.0.2.%1").arg(address + 1));
        connect(socket, &QSslSocket::encrypted, this, [this] { ++encrypted_; });
        connect(
            socket, &QAbstractSocket::disconnected, socket,
            [this, socket, from] { Open(socket, from); }, Qt::QueuedConnection);
        connect(
            socket, &QAbstractSocket::errorOccurred, socket,
            [this, socket, from] {
              if (socket->state() == QAbstractSocket::UnconnectedState) Open(socket, from);
            },
            Qt::QueuedConnection);
        Open(socket, from);
      }
    }
  }
  long encrypted() const { return encrypted_; }

 private:
  void Open(QSslSocket* socket, const QHostAddress& from) {
    socket->abort();
    socket->bind(from, 0);
    socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port_);
  }

  quint16 port_;
  QString ca_file_;
  std::atomic<long> encrypted_{0};
};

struct Runs {
  std::vector<double> remote;
  std::vector<double> local;
};

bool Measure(Station& station, const QString& folder, int runs, Runs& out) {
  const QStringList remote = station.RemoteArgs(folder);
  const QStringList local{"--port", station.service.port()};
  for (int r = 0; r < runs; ++r) {
    const QString state = r % 2 == 0 ? "on" : "off";
    out.remote.push_back(TimeCli(folder, QStringList{"ta", state} + remote));
    out.local.push_back(TimeCli(folder, QStringList{"ta", state == "on" ? "off" : "on"} + local));
    if (out.remote.back() < 0 || out.local.back() < 0) return false;
  }
  return true;
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("%-38s median %7.1f ms, slowest %7.1f ms (%zu runs)\n", what, Median(ms),
              *std::max_element(ms.begin(), ms.end()), ms.size());
}

}  // namespace
}  // namespace corvex

int main(int argc, char* argv[]) {
  using namespace corvex;
  QCoreApplication app(argc, argv);
  int runs = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  }
  QTemporaryDir dir;
  if (!dir.isValid() || !bench::MakeCredentials(dir.path())) return 1;
  const QString folder = dir.path();
  Station station(folder, 0);
  if (!station.Start(folder, {})) {
    std::fprintf(stderr, "flood_bench: the station did not come up:\n%s\n",
                 station.service.Log().c_str());
    return 1;
  }

  Runs quiet;
  if (!Measure(station, folder, runs, quiet)) return 1;

  SilentFlood silent(station.port);
  silent.Start();
  QThread tls_thread;
  auto* hello_less = new HelloLessFlood(station.port, folder + "/ca.pem");
  hello_less->moveToThread(&tls_thread);
  QObject::connect(&tls_thread, &QThread::finished, hello_less, &QObject::deleteLater);
  tls_thread.start();
  QMetaObject::invokeMethod(hello_less, [hello_less] { hello_less->Start(); });
  // The flood at full strength before the clients come.
  QThread::msleep(2000);

  Runs flooded;
  const bool ok = Measure(station, folder, runs, flooded);
  const long silent_opened = silent.opened();
  const long tls_done = hello_less->encrypted();
  silent.Stop();
  tls_thread.quit();
  tls_thread.wait();
  if (!ok) {
    std::fprintf(stderr, "flood_bench: a client failed under the flood; the service's log:\n%s\n",
                 station.service.Log().c_str());
    return 1;
  }

  Print("ta across the network, no flood:", quiet.remote);
  Print("ta on the local socket, no flood:", quiet.local);
  Print("ta across the network, flooded:", flooded.remote);
  Print("ta on the local socket, flooded:", flooded.local);
  std::printf("the flood: %ld silent connections opened, %ld TLS handshakes without hello\n",
              silent_opened, tls_done);
  const double slowest = std::max(*std::max_element(flooded.remote.begin(), flooded.remote.end()),
                                  *std::max_element(flooded.local.begin(), flooded.local.end()));
  std::printf("slowest under the flood: %.1f ms (target under %.0f ms) %s\n", slowest, kTargetMs,
              slowest < kTargetMs ? "PASS" : "FAIL");
  return slowest < kTargetMs ? 0 : 1;
}
