#pragma once
// Fakes of the four ports, for the core tests and for every test that needs
// a Ui: a serial port that answers each written frame with the next scripted
// reply (arriving after a delay on the fake clock), a clock that only moves
// when told, a pump that advances it, and a Ui that records everything. No
// Qt and nothing of POSIX here: the core tests build for Windows too.

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/ports.h"
#include "hex.h"
#include "port_named.h"

namespace corvex::testing {

using namespace std::chrono_literals;

class FakeClock : public Clock {
 public:
  MonoTime Now() const override { return now; }
  LocalDateTime LocalNow() const override { return local; }
  MonoTime now{};
  LocalDateTime local{2026, 3, 5, 9, 7, 0, 4};  // Thursday 5 March 2026, 09:07
};

class FakeSerialPort : public SerialPort {
 public:
  struct Reply {
    Bytes bytes;
    std::chrono::milliseconds delay{1};
    // A reply that comes in two pieces: `rest` follows `rest_delay` later.
    Bytes rest = {};
    std::chrono::milliseconds rest_delay{0};
  };
  explicit FakeSerialPort(FakeClock& clock) : clock_(clock) {}

  bool Open(const PortAddress& address, int baud, std::string& error) override {
    opened_names.push_back(PortAddressText(address));
    if (fail_open) {
      error = "refused";
      return false;
    }
    open_ = true;
    this->baud = baud;
    return true;
  }
  bool Close() override {
    open_ = false;
    ++closes;
    return true;
  }
  bool IsOpen() const override { return open_; }
  bool Write(std::span<const std::uint8_t> bytes) override {
    frames.emplace_back(bytes.begin(), bytes.end());
    Reply reply;
    if (responder) {
      reply = responder(frames.back());
    } else if (!replies.empty()) {
      reply = replies.front();
      replies.pop_front();
    } else {
      return true;  // silence: the encoder does not answer
    }
    pending_.push_back({clock_.now + reply.delay, std::move(reply.bytes)});
    if (!reply.rest.empty()) {
      pending_.push_back({clock_.now + reply.delay + reply.rest_delay, std::move(reply.rest)});
    }
    return true;
  }
  std::size_t BytesWaiting() override {
    Deliver();
    return incoming_.size();
  }
  Bytes ReadAll() override {
    Deliver();
    return std::exchange(incoming_, {});
  }
  std::string LineGone() const override { return gone; }

  // Scripted replies, one per written frame; or a responder for all frames.
  std::deque<Reply> replies;
  std::function<Reply(const Bytes&)> responder;
  std::vector<Bytes> frames;  // every frame written, in order
  std::vector<std::string> opened_names;
  bool fail_open = false;
  std::string gone;  // what LineGone says (a station service that went away)
  int baud = 0;
  int closes = 0;

 private:
  void Deliver() {
    while (!pending_.empty() && pending_.front().first <= clock_.now) {
      auto& bytes = pending_.front().second;
      incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
      pending_.pop_front();
    }
  }
  FakeClock& clock_;
  bool open_ = false;
  std::deque<std::pair<MonoTime, Bytes>> pending_;
  Bytes incoming_;
};

// Each slice moves the fake clock on by `step` (never past the deadline by
// more than one step), so a wait needs no real time.
class FakePump : public Pump {
 public:
  explicit FakePump(FakeClock& clock) : clock_(clock) {}
  void Run(MonoTime /*deadline*/) override {
    clock_.now += step;
    ++slices;
  }
  std::chrono::milliseconds step{10};
  int slices = 0;

 private:
  FakeClock& clock_;
};

class FakeUi : public Ui {
 public:
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    events.push_back("message");
  }
  std::string InputBox(const std::string& prompt) override {
    prompts.push_back(prompt);
    if (inputs.empty()) return {};
    std::string text = inputs.front();
    inputs.pop_front();
    return text;
  }
  void SetStatusText(const std::string& text) override {
    status = text;
    events.push_back("status:" + text);
  }
  void SetProgressRunning(bool running) override {
    progress = running;
    events.push_back(running ? "progress:on" : "progress:off");
  }
  void SetWindowEnabled(bool enabled) override {
    window_enabled = enabled;
    events.push_back(enabled ? "enabled" : "disabled");
  }
  std::string ChooseOpenFile() override { return Next(open_choices); }
  std::string ChooseSaveFile() override { return Next(save_choices); }
  void Changed(Section section, int index) override {
    changes.emplace_back(section, index);
    if (on_changed) on_changed(section, index);
  }
  void ShowStep(const TransactionStep& step) override {
    steps.push_back(step.operation + " " + std::to_string(step.number) + " of " +
                    std::to_string(step.count) + ": " + step.name);
    if (on_step) on_step(step);
  }

  std::vector<std::string> messages;
  std::vector<std::string> prompts;
  std::deque<std::string> inputs;
  std::deque<std::string> open_choices;
  std::deque<std::string> save_choices;
  std::vector<std::string> events;
  std::vector<std::pair<Section, int>> changes;
  std::vector<std::string> steps;  // "Read All 7 of 19: PSN page 6"
  std::function<void(const TransactionStep&)> on_step;
  // What a window does with a change, where the test has one (the grid tabs
  // show the value again).
  std::function<void(Section, int)> on_changed;
  std::string status = "Ready";
  bool progress = false;
  bool window_enabled = true;

 private:
  static std::string Next(std::deque<std::string>& queue) {
    if (queue.empty()) return {};
    std::string s = queue.front();
    queue.pop_front();
    return s;
  }
};

// The four fakes wired to one EncoderLink, and the ports a command takes.
struct FakeRig {
  FakeClock clock;
  FakeSerialPort port{clock};
  FakePump pump{clock};
  FakeUi ui;
  EncoderLink link{port, clock, pump};
  Ports ports{link, ui, clock};

  // Queue an ACK for the link check and one for the connect.
  void AcceptConnect() {
    port.replies.push_back({B({0x06})});
    port.replies.push_back({B({0x06})});
  }
  void Ack() { port.replies.push_back({B({0x06})}); }
};

}  // namespace corvex::testing
