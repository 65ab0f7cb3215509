#include "ui/station_service_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/link/link_settings_text.h"

namespace corvex {

namespace {

constexpr char kScheme[] = "unix:";

// The socket path of the field's text: a pasted "unix:" name loses its
// scheme, blanks around it go.
QString PathOf(const QString& text) {
  QString path = text.trimmed();
  if (path.startsWith(QLatin1String(kScheme), Qt::CaseInsensitive)) path.remove(0, 5);
  return path;
}

// Why `path` cannot be a service's socket; empty when it can.
QString RefusalOf(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("the socket path is missing");
  if (!path.startsWith(QLatin1Char('/'))) {
    return QStringLiteral("the socket path must start with /");
  }
  if (path.endsWith(QLatin1Char('/'))) return QStringLiteral("the socket's name is missing");
  const PortAddressRead read = ReadPortAddress(kScheme + QFile::encodeName(path).toStdString());
  if (!read.address) return QString::fromStdString(read.reason);
  return {};
}

}  // namespace

StationServiceDialog::StationServiceDialog(const QString& current, QWidget* parent)
    : QDialog(parent),
      socket_(new QLineEdit(this)),
      reason_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setObjectName(QStringLiteral("frmStationService"));
  setWindowTitle(QStringLiteral("Station Service"));
  socket_->setObjectName(QStringLiteral("txtStationSocket"));
  socket_->setPlaceholderText(QStringLiteral("/run/corvex/NAME.sock"));
  const QString path = PathOf(current);
  socket_->setText(path.isEmpty() ? QString::fromLatin1(kStationSocketFolder) : path);
  reason_->setObjectName(QStringLiteral("lblStationReason"));
  reason_->setWordWrap(true);

  auto* note = new QLabel(
      QStringLiteral("The station service (corvexd) that owns the encoder's line. The window"
                     " takes its turn there, and its character set, port and baud rate are the"
                     " service's."),
      this);
  note->setWordWrap(true);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Socket:"), socket_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(form);
  layout->addWidget(reason_);
  layout->addWidget(buttons_);

  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(socket_, &QLineEdit::textChanged, this, &StationServiceDialog::Check);
  Check();
}

QString StationServiceDialog::PortName() const {
  const QString path = PathOf(socket_->text());
  if (!RefusalOf(path).isEmpty()) return {};
  return QLatin1String(kScheme) + path;
}

void StationServiceDialog::Check() {
  const QString path = PathOf(socket_->text());
  const QString refusal = RefusalOf(path);
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(refusal.isEmpty());
  // The folder alone, as the dialog starts, is no mistake yet.
  const bool started = path != QLatin1String(kStationSocketFolder) && !path.isEmpty();
  reason_->setText(started ? refusal : QString());
}

std::optional<QString> AskStationService(QWidget* parent, const QString& current) {
  StationServiceDialog dialog(current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString name = dialog.PortName();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace corvex
