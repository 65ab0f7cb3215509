#pragma once
// The line monitor (View > Line Monitor, dockMonitor): every frame the
// window's link sends and every answer it takes, one table row each (time,
// direction, hex bytes, meaning, fault), the failures in a warning colour.
//
// Cheap by construction: the link hands each event to the panel's TraceLog,
// which copies a few bytes into a ring; nothing is formatted until a row is
// painted or the log is saved, and the view takes the new rows in one batch
// ten times a second (the window's pump gives the event loop a turn as often
// during a transaction). The log listens only while the panel is open: a
// closed monitor leaves the link without an observer.
//
// The view follows the newest row until the operator scrolls away from it;
// then it keeps the rows in sight where they are and says so ("paused —
// newest row ↓", a button back to the newest row). The bytes of a long frame
// are cut short in their column, whole in the cell's tooltip.
//
// On a station service's port the window's link is only one of the line's
// clients: the panel then watches the service's line instead (a connection
// of its own, station_client/station_watcher.h) and shows every client's frames,
// each row naming its client in the Client column, which only a service
// port shows. The service hides the connect code before it tells anyone.

#include <QAbstractTableModel>
#include <QColor>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/link/trace.h"
#include "core/ports.h"
#include "station_client/station_watcher.h"

class QAction;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace corvex {

// The rows of a TraceLog as a table. The rows are a window on the log's
// events by their running number, so that the view may lag the log between
// batches (or while paused) and still read the right event for each row.
class TraceModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kMs, kClient, kDirection, kHex, kMeaning, kFault, kColumns };

  TraceModel(const TraceLog& log, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Rows whose events the log no longer keeps leave from the top; with
  // `show_new` the events recorded since the last batch are appended.
  void Sync(bool show_new);
  // The log was cleared: no rows, and the next event is the first.
  void Restart();
  // Events the log recorded that the rows do not show yet.
  std::uint64_t pending() const;
  // The running number of the event in row 0.
  std::uint64_t first() const { return first_; }
  void set_warning_colour(const QColor& colour) { warning_ = colour; }
  // The client that sent or took the event of running number `number`
  // (the Client column); empty for the window's own link.
  void set_client_of(std::function<QString(std::uint64_t number)> client_of) {
    client_of_ = std::move(client_of);
  }

 private:
  const TraceLine& LineAt(int row) const;

  const TraceLog& log_;
  std::uint64_t first_ = 0;  // the running number of row 0
  int rows_ = 0;
  QColor warning_;
  std::function<QString(std::uint64_t)> client_of_;
  QFont fixed_;  // the hex column's
  // Painting asks for each column of a row in turn: the row's line is made
  // once.
  mutable std::uint64_t cached_ = UINT64_MAX;
  mutable TraceLine cached_line_;
};

class LineMonitor : public QDockWidget {
  Q_OBJECT

 public:
  // `link` and `ui` outlive the panel's use of them. The destructor leaves
  // the link alone: a window destroys its link (which sends nothing more)
  // before its child widgets. `busy` says whether
  // a transaction runs: saving waits for its end, as a file dialog would
  // hold up its exchanges.
  LineMonitor(EncoderLink& link, Ui& ui, std::function<bool()> busy, QWidget* parent = nullptr);
  ~LineMonitor() override;

  // View > Line Monitor (mnuLineMonitor): checked while the panel is open
  // and the log listens.
  QAction* menuAction() const { return menu_action_; }
  // Opens or closes the panel, attaching or detaching the log.
  void SetOpen(bool open);
  // The link's observer is the log now (or, on a station service's port,
  // the service's line is watched).
  bool listening() const { return listening_; }
  // The station service's socket the window's port names (empty: the port
  // is the window's own line). While the panel is open on a service's
  // port, the service's line is watched instead of the link.
  void WatchStation(const std::string& socket, const std::string& token = {},
                    const std::string& ca_file = {});
  // The panel watches the service's line now.
  bool watching() const { return watcher_ && watcher_->watching(); }

  const TraceLog& log() const { return log_; }
  TraceModel* model() const { return model_; }
  // Takes the new events into the view now instead of at the next batch.
  void ShowPending();

  // Pause freezes the view; the log goes on recording, and the newest
  // 10,000 events are shown when the view is resumed.
  void SetPaused(bool paused);
  void Clear();
  // The log's lines as text (one line each, as --trace prints them) or as
  // CSV; false after the failure message was shown.
  bool SaveText(const QString& path);
  bool SaveCsv(const QString& path);

  // How the Save buttons ask for a file (caption, filter); empty: cancelled.
  // Tests may answer it instead of the dialog (dlgMonitorSave).
  std::function<QString(const QString&, const QString&)> save_file_provider;
  // Shows a message of the monitor's own in the window's language (the
  // window's QtUi::ShowText); unset: the Ui port's ShowMessage.
  std::function<void(const QString& text)> message_sink;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Batch();
  void ShowState();
  // Follows the newest row from now on, or stops following it.
  void SetFollowing(bool following);
  // Starts or stops the watch of the service's line to match the panel.
  void FollowLine();
  void TakeLineEvent(const StationLineEvent& event);
  int CellPadding() const;
  void ResetColumns();
  void FitColumns(int first, int end);
  bool Save(const QString& path, const std::string& contents);
  void AskAndSave(bool csv);

  EncoderLink& link_;
  Ui& ui_;
  std::function<bool()> busy_;
  TraceLog log_;
  bool listening_ = false;
  bool paused_ = false;
  // Whether the view keeps the newest row in sight: it does until the
  // operator scrolls away from the end, and again once they are back at
  // it. A state, not a comparison of the position with the scroll range at
  // each batch: the range also moves without the operator (a horizontal
  // scroll bar that appears under a widened column, a resized panel), and a
  // position measured against a range that grew since looks scrolled up.
  bool following_ = true;
  TraceModel* model_ = nullptr;
  QTableView* table_ = nullptr;       // tblMonitor
  QAction* menu_action_ = nullptr;    // mnuLineMonitor
  QPushButton* pause_ = nullptr;      // btnMonitorPause
  QPushButton* save_text_ = nullptr;  // btnMonitorSaveText
  QPushButton* save_csv_ = nullptr;   // btnMonitorSaveCsv
  QLabel* state_ = nullptr;           // lblMonitorState
  QPushButton* newest_ = nullptr;     // btnMonitorNewest, while not following
  QTimer* batch_timer_ = nullptr;     // tmrMonitor
  QString save_suffix_;               // what the dialog adds to a bare name
  std::string station_;               // the service's socket, or empty
  std::string station_token_;         // what a station across the network wants
  std::string station_ca_file_;       // to see the watch (never shown)
  std::unique_ptr<StationWatcher> watcher_;
  QString watch_fault_;  // why the service's line is not watched
  // The client of each event the watch added, by running number modulo
  // the log's capacity (the log keeps no names).
  std::vector<std::string> clients_;
  QElapsedTimer watch_clock_;  // the watched events' ms, from the first
};

}  // namespace corvex
