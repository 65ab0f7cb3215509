#pragma once
// The encoder's line through the station service (corvexd), on this
// computer (unix:PATH) or across the network (corvex://HOST:PORT): the
// service's client (station_client_port.h) as one kind of line among the
// others. The client itself also carries what a serial port cannot (the
// kind of the next transaction, the service's notices), reached through
// client().

#include <string>

#include "serial/line_port.h"
#include "station_client/station_client_port.h"

namespace corvex {

class StationLinePort : public LinePort {
 public:
  StationLinePort() = default;
  StationLinePort(const StationLinePort&) = delete;
  StationLinePort& operator=(const StationLinePort&) = delete;

  // A station address: asks the service there for the line (one
  // transaction; it may wait in the service's queue).
  bool Open(const PortAddress& address, int baud, std::string& error) override;
  bool Close() override { return client_.Close(); }
  bool IsOpen() const override { return client_.IsOpen(); }
  bool Write(std::span<const std::uint8_t> bytes) override { return client_.Write(bytes); }
  std::size_t BytesWaiting() override { return client_.BytesWaiting(); }
  Bytes ReadAll() override { return client_.ReadAll(); }
  std::string NotAllowed() const override { return client_.not_allowed(); }
  std::string LineGone() const override { return client_.line_gone(); }

  // The connection to the service broke.
  bool DropIfLost() override { return client_.DropIfLost(); }
  QIODevice& device() override { return client_.device(); }

  StationClientPort& client() { return client_; }

 private:
  StationClientPort client_;
};

}  // namespace corvex
