// The window through the station service (corvexd): a "unix:PATH" port is
// the service's socket, a "corvex://HOST:PORT" one a station across the
// network, reached over TLS with the token of the chosen token file. The window names itself
// "corvex" there, says what each transaction is (a live switch goes out between another client's
// frames), waits its turn in the queue with Cancel, and takes the service's
// character set and line.

#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "core/link/link_settings_text.h"
#include "ui/monitor/line_monitor.h"
#include "ui/remembered_choices.h"
#include "ui/window/main_window.h"
#include "ui/window/status_texts.h"

namespace corvex {

void MainWindow::AttachStation(StationClientPort& station, bool code_given) {
  station_ = &station;
  code_given_ = code_given;
  // Said in the hello: set before the first connection.
  station_->set_client_name("corvex");
  station_->set_code_given(code_given_);
  station_->set_events(this);
  station_->set_cancel_flag(&cancel_requested_);
  // While the transaction waits in the queue the window repaints and takes
  // its Cancel; an Open granted at once leaves the event loop alone.
  station_->set_idle([this] {
    if (waited_) QCoreApplication::processEvents(QEventLoop::AllEvents);
  });
  FollowStation();
}

std::string MainWindow::StationSocket() const {
  if (station_ == nullptr) return {};
  return StationAddressOf(session_.link.port);
}

void MainWindow::FollowStation() {
  const std::string socket = StationSocket();
  charset_group_->setEnabled(socket.empty());
  const bool remote = !socket.empty() && session_.link.port.kind == PortKind::kRemoteStation;
  // Read again each time: the operator may have put a new token in the file.
  if (remote) station_->LoadCredentials(session_.link.token_file, session_.link.ca_file);
  // A station across the network shows its line to the window's token too.
  if (station_ != nullptr && remote) {
    monitor_->WatchStation(socket, station_->token(), station_->ca_file());
  } else {
    monitor_->WatchStation(socket);
  }
  WatchLineSwitches(socket);
  AskRecordSoon();
  if (socket.empty()) {
    SetCharset(own_charset_, false);
    ShowPort();
    return;
  }
  // A service that cannot be reached now keeps the character set as it is;
  // the transaction's open then says why.
  std::string error;
  if (const std::optional<StationWelcome> welcome = station_->Connect(socket, error)) {
    SetCharset(welcome->charset, false);
  }
  ShowPort();
}

void MainWindow::WatchLineSwitches(const std::string& socket) {
  if (socket.empty()) {
    if (switch_watch_) switch_watch_->Stop();
    line_switches_.Clear();
    switch_watch_station_.clear();
    return;
  }
  const std::string& token = station_->token();
  const std::string& ca_file = station_->ca_file();
  if (switch_watch_ && switch_watch_->watching() && socket == switch_watch_station_ &&
      token == switch_watch_token_ && ca_file == switch_watch_ca_file_) {
    return;
  }
  if (!switch_watch_) {
    switch_watch_ =
        std::make_unique<StationWatcher>([this](const StationLineEvent& event) { HearLine(event); },
                                         [this](const std::string&) {
                                           // The service went away: whatever clients do once it is
                                           // back is not heard until the next transaction watches
                                           // again.
                                           line_switches_.Clear();
                                           switch_watch_station_.clear();
                                         });
  }
  line_switches_.Clear();
  switch_watch_station_ = socket;
  switch_watch_token_ = token;
  switch_watch_ca_file_ = ca_file;
  std::string error;
  // A watch refused or not answered leaves the switches as the window's own
  // transactions confirm them; the transaction's open says why.
  if (!switch_watch_->Start(socket, "corvex", token, ca_file, error)) switch_watch_station_.clear();
}

namespace {

// What the status bar says of the service's record, and its tooltip: the
// verification's finding first (the encoder differs, was reset, could not
// be read), else how far the record is confirmed. Nothing when it knows
// nothing.
std::pair<QString, QString> RecordTexts(const wire::RecordReply& record) {
  QStringList details;
  const StationVerifyStatus& verify = record.verify;
  if (verify.enabled) {
    const QString every = QString::fromStdString(verify.every);
    details << (verify.result.empty()
                    ? MainWindow::tr("Verification: every %1, no pass yet").arg(every)
                    : MainWindow::tr("Verification: every %1, last %2: %3")
                          .arg(every, QString::fromStdString(verify.last),
                               QString::fromStdString(verify.result)));
  } else {
    details << MainWindow::tr("Verification: off");
  }
  for (const VerifyDifference& difference : verify.differences) {
    details << MainWindow::tr("%1: the encoder holds \"%2\", the record says \"%3\"")
                   .arg(
                       QString::fromStdString(JournalItemName(difference.section, difference.item)),
                       QString::fromStdString(difference.encoder),
                       QString::fromStdString(difference.record));
  }
  QString oldest;
  QString unconfirmed;
  for (const wire::SectionConfirmation& section : record.sections) {
    const QString state = QString::fromStdString(section.state);
    details << QString::fromStdString(section.section) + QStringLiteral(": ") + state;
    if (state.startsWith(QStringLiteral("unconfirmed"))) {
      unconfirmed = state;
    } else if (state.startsWith(QStringLiteral("confirmed "))) {
      const QString at = state.mid(10);
      if (oldest.isEmpty() || at < oldest) oldest = at;
    }
  }
  QString text;
  if (verify.result == "reset") {
    text = MainWindow::tr("Encoder memory was reset");
  } else if (verify.result == "differs") {
    text = record.differing == 1 ? MainWindow::tr("Encoder differs from the record: 1 item")
                                 : MainWindow::tr("Encoder differs from the record: %n items",
                                                  nullptr, static_cast<int>(record.differing));
  } else if (verify.result == "failed") {
    text = MainWindow::tr("Verification failed");
  } else if (!unconfirmed.isEmpty()) {
    text = MainWindow::tr("Record %1").arg(unconfirmed);
  } else if (!oldest.isEmpty()) {
    text = MainWindow::tr("Record confirmed %1").arg(oldest);
  }
  return {text, details.join(QLatin1Char('\n'))};
}

}  // namespace

void MainWindow::AskRecordSoon() {
  if (record_timer_ == nullptr) {
    record_timer_ = new QTimer(this);
    record_timer_->setSingleShot(true);
    connect(record_timer_, &QTimer::timeout, this, &MainWindow::ShowRecord);
  }
  // At most one question a moment and a half after the first event heard:
  // a line that never rests (a long Send All, passes back to back) still
  // gets its answer.
  if (!record_timer_->isActive()) record_timer_->start(1500);
}

void MainWindow::ShowRecord() {
  const std::string socket = StationSocket();
  if (socket.empty()) {
    record_panel_->hide();
    return;
  }
  // The window's own transaction asks again once it has ended.
  if (busy_) {
    AskRecordSoon();
    return;
  }
  std::string error;
  const std::optional<wire::RecordReply> record = station_->Record(socket, error);
  const auto [text, details] = record ? RecordTexts(*record) : std::pair<QString, QString>{};
  record_panel_->setText(text);
  record_panel_->setToolTip(details);
  record_panel_->setVisible(!text.isEmpty());
}

void MainWindow::HearLine(const StationLineEvent& event) {
  AskRecordSoon();
  const std::optional<SwitchWritten> written = line_switches_.Take(event);
  if (!written) return;
  switches_heard_.push_back(*written);
  // During the window's own transaction the switches it carries are
  // confirmed as it ends: what was heard meanwhile comes after that.
  if (!busy_) TakeSwitchesHeard();
}

void MainWindow::TakeSwitchesHeard() {
  if (switches_heard_.empty() || busy_) return;
  for (const SwitchWritten& written : std::exchange(switches_heard_, {})) {
    confirmed_.Confirm(written.which, written.on);
    // TA is a live switch and no setting of the file: the window's switch
    // follows the encoder. The clock and RadioText enable are settings: a
    // value another client wrote shows as not known while it differs.
    if (written.which == LiveSwitch::kTrafficAnnounce) {
      session_.config.basic.traffic_announce = written.on;
    }
  }
  ShowModel(Section::kToggles);
}

void MainWindow::PrepareStation(const TransactionId& what) {
  waited_ = false;
  waiting_text_.clear();
  station_notes_.clear();
  if (StationSocket().empty()) return;
  station_->set_transaction(what);
  FollowStation();
}

void MainWindow::Waiting(const std::string& holder, int ahead) {
  // As while a transaction runs: no other input, Cancel (shown by
  // RunTransaction) ends the wait, and nothing is sent.
  waited_ = true;
  EnableInput(false);
  waiting_text_ = WaitingText(holder, ahead);
  ShowStatusText(waiting_text_);
}

void MainWindow::Notice(const std::string& text) {
  const QString note = QString::fromStdString(text);
  if (transaction_running_) {
    station_notes_ << note;
    return;
  }
  ShowResult(note);
}

void MainWindow::SetCharset(WireCharset charset, bool own) {
  if (own) own_charset_ = charset;
  const char* name = charset == WireCharset::kRds ? "mnuCharsetRds" : "mnuCharsetWindows1252";
  for (QAction* entry : charset_group_->actions()) {
    if (entry->objectName() == QLatin1String(name)) entry->setChecked(true);
  }
  if (session_.link.charset == charset) return;
  session_.link.charset = charset;
  ledger_.Clear();  // texts went out in the other character set
  if (own) RememberCharset(charset, settings_path_);
  FollowLink();
  // The marks in the grids and the preview follow the new setting.
  ShowModel(Section::kAll);
}

}  // namespace corvex
