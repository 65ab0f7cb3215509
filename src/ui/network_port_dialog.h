#pragma once
// The Options menu's "Network Port..." dialog: the host and TCP port of a
// serial device server in raw TCP mode. OK is enabled only for an address
// the link can use; the line under the fields says what is wrong otherwise.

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

 private:
  void Check();

  QLineEdit* host_;
  QSpinBox* port_;
  QLabel* reason_;
  QDialogButtonBox* buttons_;
};

// Shows the dialog; the chosen tcp:// name, or nothing when cancelled.
std::optional<QString> AskNetworkPort(QWidget* parent, const QString& current);

}  // namespace corvex
