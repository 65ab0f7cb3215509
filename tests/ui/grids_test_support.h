#pragma once
// What the grid tab tests share: clicks on grid cells, typing, choosing in a
// drop-down list the way an operator does, schedule slots, and FakeContext.
//
// FakeContext is a small stand-in for the main window, for tests of the grid
// tabs alone: it
// owns a Session, runs operations the way the window does (Updating set when
// asked, the whole model shown again afterwards) and records what the tabs
// asked for. Transactions are only recorded; tests that need the encoder use
// the real window (sim_fixture.h). Its Ui is the recording FakeUi of the
// test support library.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <deque>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/limits.h"
#include "core/ports.h"
#include "core/session.h"
#include "fakes.h"
#include "ui/app_context.h"

namespace corvex::testing {

class FakeContext : public AppContext {
 public:
  FakeContext() {
    ui_.on_changed = [this](Section section, int index) {
      for (ModelView* view : views) view->ShowModel(section, index);
    };
  }
  Session& session() override { return session_; }
  Ui& ui() override { return ui_; }
  LocalDateTime Now() const override { return {}; }
  bool updating() const override { return updating_; }
  // Every transaction fails as with an encoder that does not answer.
  TransactionResult RunTransaction(const TransactionId&, const Transaction&,
                                   bool updating) override {
    transactions.push_back(updating);
    TransactionResult result;
    result.status = TransactionStatus::kNoAnswer;
    result.fault = ReplyFault::kNoReply;
    return result;
  }
  // As the window: nothing is sent while Updating; a failed send puts the
  // model back.
  void SendLiveSwitch(LiveSwitch which, bool on) override {
    bool& value = SwitchValue(session_.config, which);
    const bool before = value;
    value = on;
    if (updating_) return;
    if (!RunTransaction(LiveTransaction(which, on), {}, false)) value = before;
    Show(Section::kToggles);
  }
  ConfirmedSwitches& confirmed_switches() override { return confirmed_; }
  void RunOperation(const std::function<void(Session&, Ui&)>& operation, bool updating) override {
    operations.push_back(updating);
    updating_ = updating;
    operation(session_, ui_);
    updating_ = false;
    Show(Section::kAll);
  }
  // What the window does with a Ui::Changed.
  void Show(Section section, int index = -1) { ui_.Changed(section, index); }

  Session session_;
  ConfirmedSwitches confirmed_;
  FakeUi ui_;
  std::vector<ModelView*> views;  // shown again on each Ui::Changed
  bool updating_ = false;
  std::vector<bool> transactions;  // the Updating request of each
  std::vector<bool> operations;
};

// Hour `hour` of day `day` (0 = Monday) plays page `page`, switched on or
// off.
inline void SetSlot(EncoderConfig& config, int day, int hour, const std::string& page,
                    bool enabled = true) {
  ScheduleGrid& grid = config.schedule.days[static_cast<std::size_t>(day)];
  grid.At(hour + 1, Col(ScheduleColumn::kPage)) = page;
  grid.At(hour + 1, Col(ScheduleColumn::kEnabled)) = enabled ? "Yes" : "No";
}

// Grid tabs on their own: each tab a test adds is built on one FakeContext,
// laid out in one top-level widget and shown again on every Ui::Changed.
class TabHost {
 public:
  template <typename Tab>
  Tab* Add() {
    auto* tab = new Tab(context, &host);
    layout_->addWidget(tab);
    context.views.push_back(tab);
    return tab;
  }
  // Shows the host at `size`; true once it is the active window.
  bool Show(QSize size) {
    host.resize(size);
    host.show();
    return QTest::qWaitForWindowActive(&host);
  }

  FakeContext context;
  QWidget host;  // goes before the context: its tabs use it

 private:
  QVBoxLayout* layout_ = new QVBoxLayout(&host);
};

// The centre of a cell of a grid view, where a click lands.
inline QPoint CellCentre(QTableView* view, int row, int col) {
  return view->visualRect(view->model()->index(row, col)).center();
}

inline void ClickCell(QTableView* view, int row, int col) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, row, col));
}

// What the platform delivers for a double click: press, release, double
// click, release.
inline void DoubleClickCell(QTableView* view, int row, int col) {
  const QPoint at = CellCentre(view, row, col);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

// Types `text` character by character, as a keyboard with those characters
// would (QTest::keyClicks takes Latin-1 only).
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Opens the list of `combo`, moves to the entry `text` and takes it with
// Enter, as the operator chooses it (the list raises "activated"). False when
// there is no such entry.
inline bool ChooseInCombo(QComboBox* combo, const QString& text) {
  const int position = combo->findText(text);
  if (position < 0) return false;
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  if (!QTest::qWaitFor([list] { return list->isVisible(); })) return false;
  list->setCurrentIndex(list->model()->index(position, 0));
  QTest::keyClick(list, Qt::Key_Return);
  return QTest::qWaitFor([list] { return !list->isVisible(); });
}

}  // namespace corvex::testing
