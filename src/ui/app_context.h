#pragma once
// What a tab of the main window needs from the window: the session it shows,
// and the means to run an encoder transaction or a model operation the way
// every control of the window does (window disabled while busy, Updating set
// where the control asks for it, the model shown again afterwards).

#include <functional>
#include <string>

#include "core/link/encoder_link.h"
#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"
#include "ui/encoder_switches.h"

namespace corvex {

class AppContext {
 public:
  virtual ~AppContext() = default;
  virtual Session& session() = 0;
  virtual Ui& ui() = 0;
  // The PC's local date and time.
  virtual LocalDateTime Now() const = 0;
  // True while the program itself writes into controls (reads, Clear, New,
  // Open): toggle changes seen then start no transaction.
  virtual bool updating() const = 0;
  // Runs an encoder transaction (ReadBasic, SendPSN, ...). With `updating`
  // the Updating flag is set around it. `name` ("Read Basic", "Send PSN",
  // "Make Active") is what the status bar calls it afterwards, and says which
  // live switches it carries. Returns the transaction's result.
  using Transaction = std::function<TransactionResult(Ports&, Session&)>;
  virtual TransactionResult RunTransaction(const std::string& name, const Transaction& transaction,
                                           bool updating) = 0;
  // The operator pressed a live switch: the model takes `on` and the encoder
  // is sent it at once (nothing is sent while Updating). When the encoder
  // does not take it, the model and the switch go back to what they were.
  virtual void SendLiveSwitch(LiveSwitch which, bool on) = 0;
  // The switches as the encoder last confirmed them.
  virtual ConfirmedSwitches& confirmed_switches() = 0;
  // Runs a model operation of the window (a Clear, a generator), with
  // Updating set when asked, then shows the whole model again.
  virtual void RunOperation(const std::function<void(Session&, Ui&)>& operation, bool updating) = 0;
};

// A part of the window that shows part of the model. The window calls it for
// every Ui::Changed() the core reports, and with Section::kAll after New,
// Open and operations.
class ModelView {
 public:
  virtual ~ModelView() = default;
  virtual void ShowModel(Section section, int index) = 0;
};

}  // namespace corvex
