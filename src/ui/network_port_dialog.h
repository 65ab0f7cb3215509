#pragma once
// The Options menu's "Network Port..." dialog: the host and TCP port of a
// serial device server in raw TCP mode. OK is enabled only for an address
// the link can use; the line under the fields says what is wrong otherwise.
// A whole address pasted or dropped into Host ("tcp://HOST:PORT", as the
// simulator and the documentation print it, or "HOST:PORT") fills both
// fields.

#include <QDialog>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace corvex {

class NetworkPortDialog : public QDialog {
  Q_OBJECT

 public:
  // `current`: a tcp:// name to start from (empty: no host, port 4001).
  explicit NetworkPortDialog(const QString& current, QWidget* parent = nullptr);

  // "tcp://HOST:PORT" for the fields as they are; empty while they do not
  // make a usable address.
  QString PortName() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Check();
  void KeepWrappedTextWhole();
  // Host's text after an edit: a pasted whole address goes into both fields.
  void TakePasted(const QString& text);

  QLineEdit* host_;
  QSpinBox* port_;
  QLabel* reason_;
  QDialogButtonBox* buttons_;
  QString host_before_;  // Host's text before the edit under way
};

// Shows the dialog; the chosen tcp:// name, or nothing when cancelled.
std::optional<QString> AskNetworkPort(QWidget* parent, const QString& current);

}  // namespace corvex
