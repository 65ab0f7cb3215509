/*
 * Edits where the station service listens, either a local socket path or a remote host and port
 * with a token file and an optional CA file, and turns the fields into a StationChoice. Each field
 * edit and the radio toggle run Check, which enables only the chosen side's fields, enables OK
 * only when Refusal finds nothing wrong, and shows the refusal once the operator has started
 * typing. Refusal and Choice read the fields in the same way and test addresses with
 * ReadPortAddress, so OK's state and the returned choice follow one set of rules.
 * AskStationService runs the dialog modally and gives nothing on Cancel.
 */
#include "ui/station_service_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/link/link_settings_text.h"
#include "ui/button_mnemonics.h"

namespace corvex {

namespace {

constexpr char kScheme[] = "unix:";
constexpr char kRemoteScheme[] = "corvex://";

// The socket path of the field's text: a pasted "unix:" name loses its
// scheme, blanks around it go.
QString PathOf(const QString& text) {
  QString path = text.trimmed();
  // 5 is the length of "unix:"; the match ignores case, so "  UNIX:/run/a.sock " gives
  // "/run/a.sock".
  if (path.startsWith(QLatin1String(kScheme), Qt::CaseInsensitive)) path.remove(0, 5);
  return path;
}

// Why `path` cannot be a service's socket; empty when it can.
QString RefusalOf(const QString& path) {
  // The plain checks come first, each with its own message: "run/a.sock" lacks the leading slash,
  // and a bare folder such as the starting "/run/corvex/" lacks a name. Only then does the full
  // "unix:" name go through ReadPortAddress, whose reason is shown as given.
  if (path.isEmpty()) return StationServiceDialog::tr("the socket path is missing");
  if (!path.startsWith(QLatin1Char('/'))) {
    return StationServiceDialog::tr("the socket path must start with /");
  }
  if (path.endsWith(QLatin1Char('/')))
    return StationServiceDialog::tr("the socket's name is missing");
  // encodeName turns the path into the local file-name encoding before it is parsed.
  const PortAddressRead read = ReadPortAddress(kScheme + QFile::encodeName(path).toStdString());
  if (!read.address) return QString::fromStdString(read.reason);
  return {};
}

// A file the program reads later: named in full, so that a relative name
// means the same wherever the window was started.
QString FullPath(const QString& text) {
  const QString path = text.trimmed();
  // Empty stays empty, so an unset CA file is kept unset; a relative name is resolved against the
  // current directory at the time Choice is called.
  return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// Each of the two with its own mnemonic.
QPushButton* BrowseButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  // Not auto-default, so a focused Browse button does not become the default button, and Enter
  // keeps going to OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

StationServiceDialog::StationServiceDialog(const StationChoice& current, QWidget* parent)
    : QDialog(parent),
      local_(new QRadioButton(tr("&Local socket"), this)),
      remote_(new QRadioButton(tr("&Remote station"), this)),
      socket_(new QLineEdit(this)),
      host_(new QLineEdit(this)),
      port_(new QLineEdit(this)),
      token_file_(new QLineEdit(this)),
      ca_file_(new QLineEdit(this)),
      local_fields_(new QWidget(this)),
      remote_fields_(new QWidget(this)),
      reason_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setObjectName(QStringLiteral("frmStationService"));
  setWindowTitle(tr("Station Service"));
  local_->setObjectName(QStringLiteral("optStationLocal"));
  remote_->setObjectName(QStringLiteral("optStationRemote"));
  socket_->setObjectName(QStringLiteral("txtStationSocket"));
  socket_->setPlaceholderText(QStringLiteral("/run/corvex/NAME.sock"));
  host_->setObjectName(QStringLiteral("txtStationHost"));
  host_->setPlaceholderText(QStringLiteral("tx-north.example.net"));
  port_->setObjectName(QStringLiteral("txtStationPort"));
  port_->setPlaceholderText(QStringLiteral("1..65535"));
  // Five characters hold 65535; whether the number is in range is left to ReadPortAddress.
  port_->setMaxLength(5);
  token_file_->setObjectName(QStringLiteral("txtStationTokenFile"));
  ca_file_->setObjectName(QStringLiteral("txtStationCaFile"));
  ca_file_->setPlaceholderText(tr("the system's authorities"));
  reason_->setObjectName(QStringLiteral("lblStationReason"));
  reason_->setWordWrap(true);

  // A remote port fills Host and Port; any other port goes to Socket, with the socket folder as
  // the start when it is empty.
  const bool remote = IsRemoteStationPortName(QFile::encodeName(current.port).toStdString());
  const QString path = remote ? QString() : PathOf(current.port);
  socket_->setText(path.isEmpty() ? QString::fromLatin1(kStationSocketFolder) : path);
  if (remote) {
    // A remote name that does not parse leaves Host and Port empty.
    const PortAddressRead read = ReadPortAddress(current.port.toStdString());
    if (read.address) {
      host_->setText(QString::fromStdString(read.address->network.host));
      port_->setText(QString::number(read.address->network.port));
    }
  }
  // The token and CA files are carried over whichever side is chosen.
  token_file_->setText(current.token_file);
  ca_file_->setText(current.ca_file);
  (remote ? remote_ : local_)->setChecked(true);

  auto* note =
      new QLabel(tr("The station service (corvexd) that owns the encoder's line. The window"
                    " takes its turn there, and its character set, port and baud rate are the"
                    " service's. A remote station is reached over TLS with a token: give the"
                    " file that holds it; the token itself is not kept here."),
                 this);
  note->setWordWrap(true);

  // Each side's fields sit in one container, so Check can enable or disable a whole side at once.
  auto* local_form = new QFormLayout(local_fields_);
  local_form->setContentsMargins(0, 0, 0, 0);
  local_form->addRow(tr("&Socket:"), socket_);

  auto* token_row = new QHBoxLayout;
  token_row->addWidget(token_file_);
  QPushButton* token_browse = BrowseButton("btnStationTokenFile", tr("&Browse..."), this);
  token_row->addWidget(token_browse);
  auto* ca_row = new QHBoxLayout;
  ca_row->addWidget(ca_file_);
  QPushButton* ca_browse = BrowseButton("btnStationCaFile", tr("Bro&wse..."), this);
  ca_row->addWidget(ca_browse);
  auto* remote_form = new QFormLayout(remote_fields_);
  remote_form->setContentsMargins(0, 0, 0, 0);
  remote_form->addRow(tr("&Host:"), host_);
  remote_form->addRow(tr("&Port:"), port_);
  // A row of a field and its Browse button: the caption's mnemonic goes to
  // the field (a layout cannot take it, and its "&" would show as typed).
  const auto caption = [this](const QString& text, QLineEdit* buddy) {
    auto* label = new QLabel(text, this);
    label->setBuddy(buddy);
    return label;
  };
  remote_form->addRow(caption(tr("&Token file:"), token_file_), token_row);
  remote_form->addRow(caption(tr("&CA file:"), ca_file_), ca_row);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(local_);
  layout->addWidget(local_fields_);
  layout->addWidget(remote_);
  layout->addWidget(remote_fields_);
  layout->addWidget(reason_);
  layout->addWidget(buttons_);

  MarkStandardButtons(*buttons_);
  // Alt+C is the CA file's.
  buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Ca&ncel"));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The two radio buttons share a parent and exclude each other, so local_'s toggled fires on
  // every switch, both ways.
  connect(local_, &QRadioButton::toggled, this, &StationServiceDialog::Check);
  // Host is left out: its edits go through TakePastedHost, which calls Check itself.
  for (QLineEdit* field : {socket_, port_, token_file_, ca_file_}) {
    connect(field, &QLineEdit::textChanged, this, &StationServiceDialog::Check);
  }
  connect(host_, &QLineEdit::textChanged, this, &StationServiceDialog::TakePastedHost);
  connect(token_browse, &QPushButton::clicked, this,
          [this] { Browse(token_file_, tr("Token File")); });
  connect(ca_browse, &QPushButton::clicked, this, [this] { Browse(ca_file_, tr("CA File")); });
  // Sets the sides' enabled state and OK before the dialog is shown.
  Check();
}

// A whole "corvex://HOST:PORT" (as the docs and the command line write it)
// pasted into Host fills Host and Port.
void StationServiceDialog::TakePastedHost(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(QLatin1String(kRemoteScheme), Qt::CaseInsensitive)) {
    const PortAddressRead read = ReadPortAddress(trimmed.toStdString());
    if (read.address) {
      // Host's signals are blocked so that replacing its text does not run this method again;
      // Port's change still runs Check.
      const QSignalBlocker quiet(host_);
      host_->setText(QString::fromStdString(read.address->network.host));
      port_->setText(QString::number(read.address->network.port));
    }
  }
  Check();
}

void StationServiceDialog::Browse(QLineEdit* field, const QString& caption) {
  // Starts from the field's text; a cancelled file dialog gives an empty name and leaves the field
  // as it was. setText runs Check through textChanged.
  const QString chosen = QFileDialog::getOpenFileName(this, caption, field->text());
  if (!chosen.isEmpty()) field->setText(chosen);
}

QString StationServiceDialog::RemoteName() const {
  QString host = host_->text().trimmed();
  // An IPv6 address goes in brackets in the port's name.
  if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) {
    host = QLatin1Char('[') + host + QLatin1Char(']');
  }
  return QLatin1String(kRemoteScheme) + host + QLatin1Char(':') + port_->text().trimmed();
}

// The first failure wins, in the order host, port, address, token file, CA file. The files are
// checked on disk on each call, so a file removed after its name was typed is refused on the next
// check.
QString StationServiceDialog::Refusal() const {
  if (local_->isChecked()) return RefusalOf(PathOf(socket_->text()));
  if (host_->text().trimmed().isEmpty()) return tr("the host is missing");
  if (port_->text().trimmed().isEmpty()) return tr("the port is missing");
  const PortAddressRead read = ReadPortAddress(RemoteName().toStdString());
  if (!read.address) return QString::fromStdString(read.reason);
  const QString token = token_file_->text().trimmed();
  if (token.isEmpty()) return tr("the token file is missing");
  if (!QFileInfo(token).isFile() || !QFileInfo(token).isReadable()) {
    return tr("the token file cannot be read");
  }
  const QString ca = ca_file_->text().trimmed();
  // The CA file is optional and checked only when given.
  if (!ca.isEmpty() && (!QFileInfo(ca).isFile() || !QFileInfo(ca).isReadable())) {
    return tr("the CA file cannot be read");
  }
  return {};
}

StationChoice StationServiceDialog::Choice() const {
  // Any refusal gives an empty choice, which callers test by its empty port.
  if (!Refusal().isEmpty()) return {};
  if (local_->isChecked()) return {QLatin1String(kScheme) + PathOf(socket_->text()), {}, {}};
  const PortAddressRead read = ReadPortAddress(RemoteName().toStdString());
  // Dereferencing is sound only because Refusal has just parsed this same RemoteName; the port is
  // the text PortAddressText makes of the parsed address, and the files are stored as full paths.
  return {QString::fromStdString(PortAddressText(*read.address)), FullPath(token_file_->text()),
          FullPath(ca_file_->text())};
}

void StationServiceDialog::Check() {
  const bool local = local_->isChecked();
  local_fields_->setEnabled(local);
  remote_fields_->setEnabled(!local);
  const QString refusal = Refusal();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(refusal.isEmpty());
  // The fields as the dialog starts them are no mistake yet.
  const QString path = PathOf(socket_->text());
  // The Socket field counts as started once it holds something other than empty or the socket
  // folder, and the remote side once Host has text. Until then OK may be disabled but no reason is
  // shown.
  const bool started = local ? path != QLatin1String(kStationSocketFolder) && !path.isEmpty()
                             : !host_->text().trimmed().isEmpty();
  reason_->setText(started ? refusal : QString());
}

std::optional<StationChoice> AskStationService(QWidget* parent, const StationChoice& current) {
  StationServiceDialog dialog(current, parent);
  // The dialog lives on the stack, so Choice reads its fields after exec returns.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  StationChoice choice = dialog.Choice();
  // An empty port gives nothing, as Cancel does.
  if (choice.port.isEmpty()) return std::nullopt;
  return choice;
}

}  // namespace corvex
