#pragma once
// The four small interfaces through which the core reaches the world. The Qt
// program, the command line and the tests each implement them; the core never
// sees Qt, a terminal or a real device.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/port_address.h"
#include "core/results.h"

namespace corvex {

using Bytes = std::vector<std::uint8_t>;
using MonoTime = std::chrono::steady_clock::time_point;

// The serial line to the encoder. Every byte value 0..255 passes unchanged.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens the line at `address` (a serial device: with 8 data bits, no
  // parity, one stop bit, no flow control, DTR and RTS on). On failure
  // returns false and leaves a short description in `error`.
  virtual bool Open(const PortAddress& address, int baud, std::string& error) = 0;
  // Closes the port if it is open; true when it is closed afterwards.
  virtual bool Close() = 0;
  virtual bool IsOpen() const = 0;
  // Queues the bytes for sending; does not wait for them to leave the port.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Number of received bytes waiting to be read.
  virtual std::size_t BytesWaiting() = 0;
  // Reads and removes everything waiting.
  virtual Bytes ReadAll() = 0;
  // Why the far end refused this program, when the line is a station
  // service's that does not allow it (its token, or its role for what it
  // sent); empty for every other line and failure.
  virtual std::string NotAllowed() const { return {}; }
  // Why the line went away in the middle of a transaction, when the line
  // can tell: a station service whose connection ended under it ("the
  // station service went away"). No answer can come then, so the wait for
  // one ends at once and the failure names this instead of the time-out.
  // Empty for every other line and while the line is up (a device that
  // went away times the answer out, as it always has).
  virtual std::string LineGone() const { return {}; }
  // The transactions that open the port from now on are step `number` of
  // `count` of one operation (Read All, Send All); 0 and 0: transactions on
  // their own. A station service counts them as one operation; every other
  // line has nothing to do with it.
  virtual void SetStep(int number, int count) {
    (void)number;
    (void)count;
  }
};

// The PC's local date and time, as the operator's clock shows it.
struct LocalDateTime {
  int year = 2005;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int second = 0;   // 0..59
  int weekday = 6;  // 1 Monday .. 7 Sunday
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic time for reply deadlines.
  virtual MonoTime Now() const = 0;
  // The PC's local date and time.
  virtual LocalDateTime LocalNow() const = 0;
};

// Lets the user interface run one slice while the core waits for the encoder.
// Returns as soon as bytes may have arrived, or after a few milliseconds, and
// never later than `deadline`. Never a busy spin.
class Pump {
 public:
  virtual ~Pump() = default;
  virtual void Run(MonoTime deadline) = 0;
};

// What changed in the model, so that a window can show it at once (a read
// transaction reports each value as it arrives, not only at the end).
enum class Section : std::uint8_t {
  kBasic,      // BasicSettings fields
  kClock,      // ClockSettings and the clock dialog values
  kToggles,    // TA, clock enable, RadioText enable
  kPsPage,     // one PS page's cells (index = page)
  kLoopDelay,  // one page's loop delay (index = page)
  kSchedule,   // one schedule day (index = day)
  kRadioText,  // the RadioText grid
  kSelection,  // main tab, PS page or schedule day selected
  kFile,       // current file name and caption
  kAll,        // everything (New, Open)
};

// One step of a run of several transactions (Read All, Send All), reported
// as it starts.
struct TransactionStep {
  std::string operation;  // "Read All"
  int number = 0;         // 1..count
  int count = 0;          // 19
  std::string name;       // "PSN page 6"
};

class Ui {
 public:
  virtual ~Ui() = default;
  // A modal message with only an OK button, caption "Velmora Corvex".
  virtual void ShowMessage(const std::string& text) = 0;
  // A modal input box with the caption "Velmora Corvex" and an empty field;
  // Cancel gives the empty string.
  virtual std::string InputBox(const std::string& prompt) = 0;
  // The first status panel's text ("Ready", "Working >>>").
  virtual void SetStatusText(const std::string& text) = 0;
  // Runs or stops the 100 ms progress animation (ProgressTick).
  virtual void SetProgressRunning(bool running) = 0;
  // Enables or disables operator input to the main window (it keeps painting).
  virtual void SetWindowEnabled(bool enabled) = 0;
  // File choice: a full path, or empty when the operator cancelled.
  virtual std::string ChooseOpenFile() = 0;
  virtual std::string ChooseSaveFile() = 0;
  // The model changed; `index` names the page or day where it matters.
  virtual void Changed(Section section, int index = -1) = 0;
  // A transaction or a settings-file operation failed: its fixed message.
  // A window or terminal may add what it knows besides (device, reason).
  // A cancelled transaction has no fixed message: the default shows nothing.
  virtual void ReportFailure(const TransactionResult& result) {
    if (const std::string text = MessageText(result); !text.empty()) ShowMessage(text);
  }
  // A step of Read All or Send All starts.
  virtual void ShowStep(const TransactionStep& step) { (void)step; }
  virtual void ReportFileFailure(const FileResult& result) { ShowMessage(MessageText(result)); }
  // A read that translated texts from the RDS character set met a code that
  // Windows-1252 lacks and kept a stand-in: one line per place, UTF-8, after
  // the read has succeeded. The default shows it in the status bar.
  virtual void ReportTextNote(const std::string& line) { SetStatusText(line); }
};

// A Ui that shows nothing and asks nothing, for programs with no window and
// no dialogue (the feed, the benchmarks): each overrides what it keeps.
class SilentUi : public Ui {
 public:
  void ShowMessage(const std::string&) override {}
  std::string InputBox(const std::string&) override { return {}; }
  void SetStatusText(const std::string&) override {}
  void SetProgressRunning(bool) override {}
  void SetWindowEnabled(bool) override {}
  std::string ChooseOpenFile() override { return {}; }
  std::string ChooseSaveFile() override { return {}; }
  void Changed(Section, int) override {}
};

// Passes everything on to another Ui; a wrapper overrides only what it
// keeps to itself (the values of a scratch read, the steps of one).
class ForwardingUi : public Ui {
 public:
  explicit ForwardingUi(Ui& inner) : inner_(inner) {}
  void ShowMessage(const std::string& text) override { inner_.ShowMessage(text); }
  std::string InputBox(const std::string& prompt) override { return inner_.InputBox(prompt); }
  void SetStatusText(const std::string& text) override { inner_.SetStatusText(text); }
  void SetProgressRunning(bool running) override { inner_.SetProgressRunning(running); }
  void SetWindowEnabled(bool enabled) override { inner_.SetWindowEnabled(enabled); }
  std::string ChooseOpenFile() override { return inner_.ChooseOpenFile(); }
  std::string ChooseSaveFile() override { return inner_.ChooseSaveFile(); }
  void Changed(Section section, int index) override { inner_.Changed(section, index); }
  void ReportFailure(const TransactionResult& result) override { inner_.ReportFailure(result); }
  void ShowStep(const TransactionStep& step) override { inner_.ShowStep(step); }
  void ReportFileFailure(const FileResult& result) override { inner_.ReportFileFailure(result); }
  void ReportTextNote(const std::string& line) override { inner_.ReportTextNote(line); }

 private:
  Ui& inner_;
};

}  // namespace corvex
