#include "ui/network_port_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <utility>

#include "core/link/network_names.h"
#include "ui/button_mnemonics.h"

namespace corvex {

namespace {

// The raw TCP port many device servers give their first serial port.
constexpr int kDefaultTcpPort = 4001;

// The name for a host as typed: an IPv6 address goes in brackets, whether
// or not the operator typed them.
std::string NameFor(QString host, int port) {
  host = host.trimmed();
  if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) {
    host = QLatin1Char('[') + host + QLatin1Char(']');
  }
  return "tcp://" + host.toStdString() + ":" + std::to_string(port);
}

// True when an edit that turned `before` into `after` put more than one
// character in at once: a paste or a drop, not a key typed. A name typed key
// by key must not be split at its first colon while it is being typed.
bool InsertedSeveral(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  return after.size() - prefix - suffix > 1;
}

}  // namespace

NetworkPortDialog::NetworkPortDialog(const QString& current, QWidget* parent)
    : QDialog(parent),
      host_(new QLineEdit(this)),
      port_(new QSpinBox(this)),
      reason_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setObjectName(QStringLiteral("frmNetworkPort"));
  setWindowTitle(tr("Network Port"));
  host_->setObjectName(QStringLiteral("txtNetworkHost"));
  host_->setPlaceholderText(tr("device server name or address"));
  port_->setObjectName(QStringLiteral("txtNetworkPort"));
  port_->setRange(1, 65535);
  port_->setValue(kDefaultTcpPort);
  reason_->setObjectName(QStringLiteral("lblNetworkReason"));
  reason_->setWordWrap(true);

  const PortAddressResult address = ParsePortAddress(current.toStdString());
  if (address.network) {
    host_->setText(QString::fromStdString(address.network->host));
    port_->setValue(address.network->port);
  }
  host_before_ = host_->text();

  auto* note =
      new QLabel(tr("A serial device server in raw TCP mode. Raw TCP carries no authentication:"
                    " use it on the station's private network or through a VPN."),
                 this);
  note->setWordWrap(true);
  auto* form = new QFormLayout;
  form->addRow(tr("&Host:"), host_);
  form->addRow(tr("&Port:"), port_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(form);
  layout->addWidget(reason_);
  layout->addWidget(buttons_);

  MarkStandardButtons(*buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(host_, &QLineEdit::textEdited, this, &NetworkPortDialog::TakePasted);
  connect(host_, &QLineEdit::textChanged, this, &NetworkPortDialog::Check);
  connect(port_, &QSpinBox::valueChanged, this, &NetworkPortDialog::Check);
  Check();
}

QString NetworkPortDialog::PortName() const {
  const PortAddressResult address = ParsePortAddress(NameFor(host_->text(), port_->value()));
  if (!address.network) return {};
  return QString::fromStdString(NetworkPortName(*address.network));
}

// Host's text changes only through the operator's edits and the program's
// own setText calls here and at the start, which keep host_before_.
void NetworkPortDialog::TakePasted(const QString& text) {
  const QString before = std::exchange(host_before_, text);
  if (!InsertedSeveral(before, text)) return;
  const QString pasted = text.trimmed();
  const std::string scheme_name = pasted.toStdString();
  const bool scheme = IsNetworkPortName(scheme_name);
  const PortAddressResult address = ParsePortAddress(scheme ? scheme_name : "tcp://" + scheme_name);
  if (address.network) {
    // An IPv6 address shows without its brackets, as the dialog starts.
    host_->setText(QString::fromStdString(address.network->host));
    port_->setValue(address.network->port);
  } else if (scheme) {
    // No port with it: the host alone, and the reason, if any, about it.
    host_->setText(pasted.mid(static_cast<qsizetype>(std::string_view("tcp://").size())));
  }
  host_before_ = host_->text();
}

void NetworkPortDialog::Check() {
  const bool empty = host_->text().trimmed().isEmpty();
  const PortAddressResult address = ParsePortAddress(NameFor(host_->text(), port_->value()));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(address.network.has_value());
  reason_->setText(empty || address.network ? QString() : QString::fromStdString(address.error));
  reason_->setVisible(!reason_->text().isEmpty());
  KeepWrappedTextWhole();
}

// The note and the reason wrap: a reason that comes or goes changes the
// height they need at the dialog's width, which the layout alone would take
// from the note's lines instead of giving the dialog more room.
void NetworkPortDialog::KeepWrappedTextWhole() {
  if (!isVisible()) return;
  layout()->activate();
  const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                   : layout()->totalMinimumSize().height();
  if (height() < needed) resize(width(), needed);
}

void NetworkPortDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  KeepWrappedTextWhole();
}

std::optional<QString> AskNetworkPort(QWidget* parent, const QString& current) {
  NetworkPortDialog dialog(current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString name = dialog.PortName();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace corvex
