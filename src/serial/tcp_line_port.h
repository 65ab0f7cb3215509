#pragma once
// The encoder's line through a serial device server in raw TCP mode
// (tcp://HOST:PORT): a QTcpSocket, connected by Open and closed by Close,
// that carries every byte unchanged. The baud rate is the device server's
// own setting and is not applied here.

#include <QTcpSocket>
#include <string>

#include "serial/line_port.h"

namespace corvex {

class TcpLinePort : public LinePort {
 public:
  TcpLinePort() = default;
  TcpLinePort(const TcpLinePort&) = delete;
  TcpLinePort& operator=(const TcpLinePort&) = delete;

  // A tcp:// address: looks the host up and connects, waiting at most
  // kConnectTimeoutMs for both, so that the connect stays within the budget
  // of one exchange; a refused connection, an unknown host or no connection
  // in time fails the open with that reason (open_failure.h).
  bool Open(const PortAddress& address, int baud, std::string& error) override;
  bool Close() override;
  bool IsOpen() const override { return socket_.isOpen(); }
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

  static constexpr int kConnectTimeoutMs = 2000;

 private:
  QTcpSocket socket_;
};

}  // namespace corvex
