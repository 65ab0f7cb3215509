#pragma once
// The encoder's line through a serial device server in raw TCP mode
// (tcp://HOST:PORT): a QTcpSocket, connected by Open (or OpenInBackground)
// and closed by Close, that carries every byte unchanged. The baud rate is
// the device server's own setting and is not applied here.

#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "serial/line_port.h"
#include "serial/open_failure.h"

namespace corvex {

// How a host name becomes addresses: the system's resolver, unless a test
// gives one of its own (a table, or one that never answers), so that no
// test depends on a name server.
class HostLookup {
 public:
  // The addresses of the name; an empty list when it has none.
  using Found = std::function<void(const QList<QHostAddress>& addresses)>;
  virtual ~HostLookup() = default;
  // Starts looking `host` up. `found` runs once, on `context`'s thread and
  // only while `context` lives, when the lookup ends: possibly never. The
  // number names the lookup for Abort.
  virtual int Start(const QString& host, QObject* context, Found found) = 0;
  // The lookup is abandoned: its `found` does not run.
  virtual void Abort(int id) = 0;
};

// QHostInfo's lookup through the system's resolver.
HostLookup& SystemHostLookup();

class TcpLinePort : public LinePort {
 public:
  // How an open in the background ended: connected, or not and why (the
  // texts of open_failure.h, as Open leaves them in its `error`).
  using OpenDone = std::function<void(bool opened, const std::string& error)>;

  TcpLinePort();
  ~TcpLinePort() override;
  TcpLinePort(const TcpLinePort&) = delete;
  TcpLinePort& operator=(const TcpLinePort&) = delete;

  // A tcp:// address: looks the host up and connects, waiting at most
  // kConnectTimeoutMs for both, so that the connect stays within the budget
  // of one exchange; a refused connection, an unknown host or no connection
  // in time fails the open with that reason (open_failure.h).
  bool Open(const PortAddress& address, int baud, std::string& error) override;
  // The same open without waiting in it, for a program whose event loop
  // serves others meanwhile (the station service): the host is looked up
  // and its addresses connected in turn as the event loop runs, all within
  // the same kConnectTimeoutMs, and `done` runs once when a connection is
  // made or the open failed, with the same reasons as Open. It may run
  // before this returns (a connection the system made at once). Open,
  // Close or another OpenInBackground abandon an open under way: its `done`
  // never runs.
  void OpenInBackground(const PortAddress& address, OpenDone done);
  // An open in the background is under way.
  bool opening() const { return static_cast<bool>(open_done_); }
  bool Close() override;
  // A connection still being made is not open yet.
  bool IsOpen() const override { return socket_.isOpen() && !opening(); }
  // The whole frame in one write, sent at once.
  bool Write(std::span<const std::uint8_t> bytes) override;
  // 0 when the connection is closed or went away.
  std::size_t BytesWaiting() override;
  Bytes ReadAll() override;

  // The far end closed the connection or it broke: the answer that was
  // under way will not come. Bytes that arrived before the end are kept for
  // the reply check; once they are taken the line is closed.
  bool DropIfLost() override;
  QIODevice& device() override { return socket_; }

  // Where host names are looked up from now on (SystemHostLookup() unless
  // changed; it must outlive this port).
  void set_host_lookup(HostLookup& lookup) { lookup_ = &lookup; }

  static constexpr int kConnectTimeoutMs = 2000;

 private:
  // The next address of the open in the background, or its end when none
  // is left.
  void ConnectNext();
  // Ends the open in the background and tells its `done`.
  void FinishOpen(bool opened, const OpenFailure& failure);
  // Forgets the open in the background without telling anyone.
  void AbandonOpen();

  QTcpSocket socket_;
  HostLookup* lookup_ = &SystemHostLookup();
  // The open in the background (OpenInBackground): who hears how it ends,
  // the addresses not tried yet, what it fails with if none of them
  // connects, the host lookup under way (-1: none), whether a connect is
  // under way, and its deadline. `open_serial_` tells a callback of an
  // abandoned open from one of the open under way.
  OpenDone open_done_;
  quint16 open_port_ = 0;
  QList<QHostAddress> open_addresses_;
  OpenFailure open_failure_;
  int lookup_id_ = -1;
  bool connecting_ = false;
  std::uint64_t open_serial_ = 0;
  QTimer open_deadline_;
  QMetaObject::Connection open_signals_[3];
};

}  // namespace corvex
