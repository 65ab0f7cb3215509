#pragma once
// The encoder's line as the station service holds it: opened without
// holding up the event loop (a device server's connect takes up to 2 s, and
// the other clients are served meanwhile), and reopened while it fails
// (each pause twice the one before, up to --reopen-ms);
// noticed when it is lost; read a whole answer at a time; and the time an
// answer has. What goes on the line and what its bytes mean are the
// arbiter's to decide; this object tells what the line did.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

#include "core/port_address.h"
#include "core/station/line_arbiter.h"
#include "serial/qt_serial_port.h"
#include "station/station_options.h"

namespace corvex::station {

class EncoderLine : public QObject {
 public:
  // What the line did, for the arbiter.
  struct Events {
    std::function<void(const std::string& error)> open_failed;
    std::function<void()> opened;
    std::function<void(const std::string& reason)> lost;
    std::function<void(const Bytes& bytes)> bytes;  // all that came, in one read
    std::function<void()> answer_timed_out;
  };

  // `arbiter` says whether the line counts as open and how much of an
  // answer it awaits.
  EncoderLine(const ServiceSettings& settings, const LineArbiter& arbiter, Events events);
  ~EncoderLine() override;

  // Opens the line unless it is open or an open is under way: a serial
  // device at once, a device server's connection in the background. When
  // the open has ended, `opened` or `open_failed` hears how it went; while
  // it fails, it is tried again after a pause.
  void Open();
  // Writes to the line; with `drop_waiting`, reads and drops first what
  // waits on it.
  void Write(const Bytes& bytes, bool drop_waiting);
  void ArmAnswerTimer(std::chrono::milliseconds after);
  void StopAnswerTimer();
  // Sets the serial device's minimum read to what the answer still needs.
  void FitReadToAnswer();

 private:
  void Opened();
  void OpenFailed(const std::string& error);
  void Lost(const std::string& reason);
  void OnBytes();
  void OnAnswerTimeout();

  PortAddress port_;
  int baud_;
  std::chrono::milliseconds reopen_max_;
  const LineArbiter& arbiter_;
  Events events_;
  QtSerialPort line_;
  bool opening_ = false;    // an open in the background has not ended yet
  int read_threshold_ = 1;  // the serial line's minimum read (VMIN)
  QTimer reopen_timer_;
  std::chrono::milliseconds backoff_{1000};
  QMetaObject::Connection line_signals_[3];
  QTimer answer_timer_;
};

}  // namespace corvex::station
