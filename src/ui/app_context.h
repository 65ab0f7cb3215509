#pragma once
// What a tab of the main window needs from the window: the session it shows,
// and the means to run an encoder transaction or a model operation the way
// every control of the window does (window disabled while busy, Updating set
// where the control asks for it, the model shown again afterwards).

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <string>

#include "core/link/encoder_link.h"
#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"
#include "core/transaction_id.h"
#include "ui/live_switches.h"
#include "ui/settings_scope.h"

namespace corvex {

// The step of a field's edit, committed or still being typed.
inline constexpr char kFieldEditStep[] = QT_TRANSLATE_NOOP("corvex::EditSteps", "field edit");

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
  // the Updating flag is set around it. `what` (Read Basic, Send PSN of page
  // 3, Make Active) is what the window records it as, which live switches it
  // carries and what the status bar calls it afterwards. Returns the
  // transaction's result.
  using Transaction = std::function<TransactionResult(Ports&, Session&)>;
  virtual TransactionResult RunTransaction(const TransactionId& what,
                                           const Transaction& transaction, bool updating) = 0;
  // The operator pressed a live switch: the model takes `on` and the encoder
  // is sent it at once (nothing is sent while Updating). When the encoder
  // does not take it, the model and the switch go back to what they were.
  virtual void SendLiveSwitch(LiveSwitch which, bool on) = 0;
  // The switches as the encoder last confirmed them.
  virtual ConfirmedSwitches& confirmed_switches() = 0;
  // A transaction read the whole encoder into `encoder` without putting it
  // into the settings (Compare with Encoder), and ended with `result`: the
  // window's record of what the encoder holds takes it as a Read All.
  virtual void EncoderRead(const EncoderConfig& encoder, const TransactionResult& result) {
    (void)encoder;
    (void)result;
  }
  // Runs a model operation of the window (a Clear, a generator), with
  // Updating set when asked, then shows the whole model again.
  virtual void RunOperation(const std::function<void(Session&, Ui&)>& operation, bool updating) = 0;

  // The operator's edits as the window's edit history sees them. The
  // defaults do nothing beyond the operation, for a context without a
  // history.
  //
  // An edit run as a model operation (a Clear, a generator): as
  // RunOperation, and one step named `step` ("Clear").
  virtual void RunEdit(const char* step, const std::function<void(Session&, Ui&)>& operation,
                       bool updating) {
    (void)step;
    RunOperation(operation, updating);
  }
  // A control wrote an edit into the settings and the edit is complete (a
  // field left or confirmed, a cell written, a list choice): one step named
  // `step`.
  virtual void EditCommitted(const char* step) { (void)step; }
  // A control wrote into the settings while the edit goes on (a key typed
  // into a field): the window shows the settings as modified.
  virtual void EditTyped() {}
  // A tab's Read or Send of `scope` is about to run as the next
  // RunTransaction. Before a read the window asks when the read would
  // replace edits neither sent nor saved; false: the operator keeps them and
  // nothing is to run.
  enum class Exchange : std::uint8_t { kRead, kSend };
  virtual bool BeginExchange(Exchange exchange, SettingsScope scope) {
    (void)exchange;
    (void)scope;
    return true;
  }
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
