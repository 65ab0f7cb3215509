// Options > Find Encoder...: the search for the encoder over the window's own
// link, and the status bar's pointer to it when the port in use cannot be
// the encoder's (none chosen yet, or a device that does not exist here).

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <set>

#include "core/link/encoder_probe.h"
#include "core/link/link_settings_text.h"
#include "serial/encoder_search.h"
#include "serial/port_lock.h"
#include "serial/port_names.h"
#include "ui/find_encoder_dialog.h"
#include "ui/window/main_window.h"

namespace corvex {

namespace {

constexpr char kDeviceEntryName[] = "mnuDevice";

// The room the hint gives a port's name, in pixels.
constexpr int kHintNameWidth = 240;

// The link of the hint, which opens the dialog.
QString FindLink() {
  return QStringLiteral("<a href=\"find\">%1</a>").arg(MainWindow::tr("Find Encoder..."));
}

}  // namespace

// The system's serial ports with their descriptions, then the devices the
// Options menu offers besides them (given on the command line, found or
// remembered) where they exist: each device once.
std::vector<SearchPort> MainWindow::PortsToSearch() const {
  std::vector<SearchPort> ports;
  std::set<std::string> seen;
  const auto add = [&](const QString& device, const QString& description) {
    const std::string name = QFile::encodeName(device).toStdString();
    if (name.empty() || !seen.insert(SearchDevice(name)).second) return;
    ports.push_back({name, description.toStdString()});
  };
  if (port_lister_) {
    for (const SystemPort& port : port_lister_()) add(port.device, port.description);
  }
  const DeviceCheck& exists = port_menu_->device_check();
  for (QAction* entry : port_menu_->port_group()->actions()) {
    if (entry->objectName() != QLatin1String(kDeviceEntryName)) continue;
    const QString device = entry->data().toString();
    if (!exists || exists(device)) add(device, QString());
  }
  return ports;
}

void MainWindow::FindEncoder() {
  if (busy_) return;
  const std::vector<int> bauds = SearchBauds(session_.link.baud);
  const auto search = [this, bauds](const std::vector<SearchPort>& ports, SearchEvents& events) {
    // As a transaction: one at a time, a stop belongs to this search.
    busy_ = true;
    cancel_requested_.store(false);
    SearchSettings settings;
    settings.bauds = bauds;
    settings.connect_code = session_.link.connect_code;
    settings.lock_folders = LockFolders();
    std::vector<PortSearchResult> results = SearchPorts(link_, ports, settings, &events);
    busy_ = false;
    AfterBusy();
    return results;
  };
  auto* dialog = new FindEncoderDialog(
      PortsToSearch(), bauds, search, [this] { cancel_requested_.store(true); }, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    if (const std::optional<PortSearchResult>& found = dialog->chosen(); found && found->baud) {
      UseFoundPort(*found);
    }
  });
  dialog->open();
}

void MainWindow::UseFoundPort(const PortSearchResult& found) {
  port_menu_->ChooseFound(QFile::decodeName(QByteArray::fromStdString(found.port.port)),
                          *found.baud, QString::fromStdString(found.port.description));
}

void MainWindow::set_device_check(DeviceCheck check) {
  port_menu_->set_device_check(std::move(check));
  ShowFindHint();
}

void MainWindow::set_port_chosen(bool chosen) {
  port_chosen_ = chosen;
  ShowFindHint();
}

// Beside the described texts of the first panel: a pointer to Find
// Encoder while no port was ever chosen, or while the serial port in use
// names a device that does not exist here.
void MainWindow::ShowFindHint() {
  if (find_hint_ == nullptr) return;
  QString text;
  QString tip;
  const PortAddress& port = session_.link.port;
  if (!port_chosen_) {
    text = tr("No port chosen yet: %1").arg(FindLink());
  } else if (port.kind == PortKind::kSerial) {
    const QString device =
        QFile::decodeName(QByteArray::fromStdString(PortDeviceName(port.serial)));
    const DeviceCheck& exists = port_menu_->device_check();
    if (exists && !exists(device)) {
      QString name = QFile::decodeName(QByteArray::fromStdString(PortAddressText(port)));
      if (name != device) name += QStringLiteral(" (%1)").arg(device);
      // A long path is cut in its middle: the hint never widens the window.
      const QString shown =
          find_hint_->fontMetrics().elidedText(name, Qt::ElideMiddle, kHintNameWidth);
      text = tr("%1: no such device. %2").arg(shown.toHtmlEscaped(), FindLink());
      tip = name;
    }
  }
  find_hint_->setText(text);
  find_hint_->setToolTip(tip);
  find_hint_->setVisible(!text.isEmpty());
}

}  // namespace corvex
