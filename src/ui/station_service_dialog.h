#pragma once
// The Options menu's "Station Service..." dialog: where the station service
// (corvexd) that owns the encoder's line listens. Either its local socket, a
// file path (the services of the Debian package listen at
// /run/corvex/NAME.sock, so the path starts there), or a station across the
// network: host and port, the file holding this program's token and the CA
// file that signed the station's certificate. Only the token file's path is
// taken: the token itself is never shown or kept. OK is enabled only for a
// choice the link can use; the line under the fields says what is wrong
// otherwise. A "unix:PATH" pasted into the socket field loses its scheme; a
// "corvex://HOST:PORT" pasted into the host field fills host and port.

#include <QDialog>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace corvex {

// Where the Debian package's services put their sockets.
inline constexpr char kStationSocketFolder[] = "/run/corvex/";

// A station service as the dialog names it: "unix:PATH" or
// "corvex://HOST:PORT", and for the latter the token and CA files (empty CA
// file: the system's authorities).
struct StationChoice {
  QString port;
  QString token_file;
  QString ca_file;
  friend bool operator==(const StationChoice&, const StationChoice&) = default;
};

class StationServiceDialog : public QDialog {
  Q_OBJECT

 public:
  // `current`: the choice to start from (an empty port: the socket folder).
  explicit StationServiceDialog(const StationChoice& current, QWidget* parent = nullptr);

  // The fields as they are; an empty port while they are no usable choice.
  StationChoice Choice() const;
  // "unix:PATH" or "corvex://HOST:PORT" for the fields as they are; empty
  // while they are no usable choice.
  QString PortName() const { return Choice().port; }

 private:
  void Check();
  void TakePastedHost(const QString& text);
  void Browse(QLineEdit* field, const QString& caption);
  // Why the fields are no usable choice; empty when they are.
  QString Refusal() const;
  QString RemoteName() const;

  QRadioButton* local_;
  QRadioButton* remote_;
  QLineEdit* socket_;
  QLineEdit* host_;
  QLineEdit* port_;
  QLineEdit* token_file_;
  QLineEdit* ca_file_;
  QWidget* local_fields_;
  QWidget* remote_fields_;
  QLabel* reason_;
  QDialogButtonBox* buttons_;
};

// Shows the dialog; the choice made, or nothing when cancelled.
std::optional<StationChoice> AskStationService(QWidget* parent, const StationChoice& current);

}  // namespace corvex
