#pragma once
// The Options menu's "Station Service..." dialog: where the station service
// (corvexd) that owns the encoder's line listens. For now that is its local
// socket, a file path; the services of the Debian package listen at
// /run/corvex/NAME.sock, so the path starts there. OK is enabled only for a
// path the link can use; the line under the field says what is wrong
// otherwise. A "unix:PATH" pasted into the field loses its scheme.

#include <QDialog>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace corvex {

// Where the Debian package's services put their sockets.
inline constexpr char kStationSocketFolder[] = "/run/corvex/";

class StationServiceDialog : public QDialog {
  Q_OBJECT

 public:
  // `current`: a unix: name to start from (empty: the socket folder).
  explicit StationServiceDialog(const QString& current, QWidget* parent = nullptr);

  // "unix:PATH" for the field as it is; empty while it is no usable path.
  QString PortName() const;

 private:
  void Check();

  QLineEdit* socket_;
  QLabel* reason_;
  QDialogButtonBox* buttons_;
};

// Shows the dialog; the chosen unix: name, or nothing when cancelled.
std::optional<QString> AskStationService(QWidget* parent, const QString& current);

}  // namespace corvex
