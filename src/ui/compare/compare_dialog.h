#pragma once
// Connection > Compare with Encoder: Read All into a scratch copy (the
// window's settings untouched), then the values in which the encoder differs
// from what a Send All of the window's settings would put into it, grouped
// by tab. A double click goes to that tab, page or day and cell; "Take
// Encoder's Values" puts the encoder's values into the settings as one step
// that Undo takes back; "Send Mine" sends the tabs, pages and days that
// differ, each as its tab's Send does. Enter presses Close, which changes
// nothing.

#include <QDialog>
#include <vector>

#include "core/config.h"
#include "core/operations/compare.h"
#include "ui/app_context.h"

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace corvex {

inline constexpr char kTakeEncoderValuesStep[] = "Take Encoder's Values";

class CompareDialog : public QDialog {
  Q_OBJECT

 public:
  CompareDialog(AppContext& context, std::vector<Difference> differences, EncoderConfig encoder,
                QWidget* parent);

  // Runs the comparison as one of the window's transactions; when it went
  // through, opens the dialog (modal) over `window`. A failure has shown its
  // message, and nothing else happens.
  static void Run(AppContext& context, QWidget* window);

  // What the buttons and a double click do, for the tests as for the
  // operator.
  void GoTo(const Difference& difference);
  void TakeEncoderValues();
  void SendMine();
  const std::vector<Difference>& differences() const { return differences_; }

 private:
  void Activated(QTreeWidgetItem* item);

  AppContext& context_;
  std::vector<Difference> differences_;
  EncoderConfig encoder_;
  QTreeWidget* tree_ = nullptr;
};

}  // namespace corvex
