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

#include <QAbstractTableModel>
#include <QColor>
#include <QDockWidget>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/link/encoder_link.h"
#include "core/link/trace.h"
#include "core/ports.h"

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
  enum Column { kMs, kDirection, kHex, kMeaning, kFault, kColumns };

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
  void set_warning_colour(const QColor& colour) { warning_ = colour; }

 private:
  const TraceLine& LineAt(int row) const;

  const TraceLog& log_;
  std::uint64_t first_ = 0;  // the running number of row 0
  int rows_ = 0;
  QColor warning_;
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

  // View > Line Monitor (mnuLineMonitor): checked while the panel is open
  // and the log listens.
  QAction* menuAction() const { return menu_action_; }
  // Opens or closes the panel, attaching or detaching the log.
  void SetOpen(bool open);
  // The link's observer is the log now.
  bool listening() const { return listening_; }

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

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Batch();
  void ShowState();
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
  TraceModel* model_ = nullptr;
  QTableView* table_ = nullptr;       // tblMonitor
  QAction* menu_action_ = nullptr;    // mnuLineMonitor
  QPushButton* pause_ = nullptr;      // btnMonitorPause
  QPushButton* save_text_ = nullptr;  // btnMonitorSaveText
  QPushButton* save_csv_ = nullptr;   // btnMonitorSaveCsv
  QLabel* state_ = nullptr;           // lblMonitorState
  QTimer* batch_timer_ = nullptr;     // tmrMonitor
  QString save_suffix_;               // what the dialog adds to a bare name
};

}  // namespace corvex
