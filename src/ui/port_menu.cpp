/*
 * Keeps the Options menu's port and baud entries and LinkSettings in step. The constructor fills
 * two exclusive action groups and checks the entries that match the link. The groups' triggered
 * signals then write each choice straight into the link, and each time the menu opens, Refresh
 * looks again at the system's ports and at Com1..Com4. The network and station entries open a
 * dialog whose answer ReadPortAddress parses; a cancelled or unusable answer puts the check mark
 * back on previous_. Entries added for devices share one object name, so Refresh can drop stale
 * ones and keep the checked, command-line and kept devices.
 */
#include "ui/port_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSerialPortInfo>
#include <memory>

#include "core/link/link_settings_text.h"
#include "serial/port_names.h"
#include "settings/remembered_link.h"
#include "ui/network_port_dialog.h"
#include "ui/program_options.h"
#include "ui/station_service_dialog.h"

namespace corvex {

namespace {

// The object name of every entry AddDevice makes; Refresh tells these entries from Com1..Com4 and
// the network and station entries by it.
constexpr char kDeviceEntryName[] = "mnuDevice";

// Resolves links, so that two names of one device compare equal; for a path that does not exist
// the canonical path is empty, and the name itself is compared instead.
QString Canonical(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

// "Com1".."Com4" for a Com name in any letter case or for the device that
// such a name stands for; empty otherwise.
QString ComName(const QString& port) {
  for (int n = 1; n <= 4; ++n) {
    const QString com = QStringLiteral("Com%1").arg(n);
    if (port.compare(com, Qt::CaseInsensitive) == 0) return com;
    // A device name matches either exactly or through a link that resolves to the same file as
    // this Com name's device.
    const QString device = QString::fromStdString(PortDeviceName(com.toStdString()));
    if (port == device || Canonical(port) == Canonical(device)) return com;
  }
  return {};
}

// A port's name as the menu shows it (the bytes of a device path as the
// system's file names decode).
QString NameOf(const PortAddress& port) {
  return QFile::decodeName(QByteArray::fromStdString(PortAddressText(port)));
}

// Doubling each '&' keeps QMenu from reading one as a mnemonic, so "A&B" shows as typed;
// "/dev/ttyUSB0" with "FT232R" gives "/dev/ttyUSB0 (FT232R)".
QString EntryText(const QString& device, const QString& description) {
  QString text = device;
  if (!description.isEmpty()) text += QStringLiteral(" (%1)").arg(description);
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Only marked for translation here; tr() runs where the text is used, both for the first caption
// and when an empty name restores it.
constexpr char kNetworkEntryText[] = QT_TRANSLATE_NOOP("corvex::PortMenu", "&Network Port...");
constexpr char kStationEntryText[] = QT_TRANSLATE_NOOP("corvex::PortMenu", "Station &Service...");

}  // namespace

bool DeviceExists(const QString& device) {
#ifdef _WIN32
  // Windows port names are no paths; present when the system lists them.
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    if (info.portName().compare(device, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
#else
  // Elsewhere a device is a path, present when the file exists.
  return QFileInfo::exists(device);
#endif
}

std::vector<SystemPort> AvailableSystemPorts() {
  std::vector<SystemPort> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    // systemLocation is the full device path, which is what device entries keep as their data.
    ports.push_back({info.systemLocation(), info.description()});
  }
  return ports;
}

PortMenu::PortMenu(QMenu* menu, LinkSettings& link, PortLister lister, QObject* parent)
    : QObject(parent),
      menu_(menu),
      link_(link),
      lister_(std::move(lister)),
      ports_(new QActionGroup(this)),
      bauds_(new QActionGroup(this)) {
  ports_->setObjectName(QStringLiteral("grpPorts"));
  bauds_->setObjectName(QStringLiteral("grpBauds"));
  // Exclusive: checking one entry unchecks the other entries of its group.
  ports_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  bauds_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

  for (int n = 1; n <= 4; ++n) {
    const QString com = QStringLiteral("Com%1").arg(n);
    QAction* entry = menu_->addAction(com);
    entry->setObjectName(QStringLiteral("mnu") + com);
    entry->setCheckable(true);
    // The Com name is the entry's data; PortEntry finds the entry by it, and Choose hands it to
    // PortAddress::Serial.
    entry->setData(com);
    ports_->addAction(entry);
  }
  network_ = menu_->addAction(PortMenu::tr(kNetworkEntryText));
  network_->setObjectName(QStringLiteral("mnuNetworkPort"));
  network_->setCheckable(true);
  ports_->addAction(network_);
  station_ = menu_->addAction(PortMenu::tr(kStationEntryText));
  station_->setObjectName(QStringLiteral("mnuStationService"));
  station_->setCheckable(true);
  ports_->addAction(station_);
  separator_ = menu_->addSeparator();
  for (const int baud : kBaudRates) {
    const QString text = QString::number(baud);
    QAction* entry = menu_->addAction(text);
    entry->setObjectName(QStringLiteral("mnu") + text);
    entry->setCheckable(true);
    entry->setData(baud);
    bauds_->addAction(entry);
    // Only a rate listed in kBaudRates can be checked here; with any other link baud no baud entry
    // starts checked.
    entry->setChecked(baud == link_.baud);
  }

  // The choice made on the command line: a Com name, a network port, a
  // station service or a device of its own.
  // A network port or a station service is kept in the standard form of its
  // name, whatever its spelling on the command line.
  const QString port = NameOf(link_.port);
  // Needed by the branches below and again for the check mark further down.
  const QString com = ComName(port);
  if (link_.port.IsStation()) {
    link_.port = link_.port.Canonical();
    ShowStationAddress(NameOf(link_.port));
    station_->setChecked(true);
  } else if (link_.port.kind == PortKind::kTcp) {
    link_.port = link_.port.Canonical();
    ShowNetworkAddress(NameOf(link_.port));
    network_->setChecked(true);
  } else if (!com.isEmpty()) {
    link_.port = PortAddress::Serial(com.toStdString());
  } else {
    // Recorded so that Refresh never drops this entry and set_settings_path remembers the device.
    command_line_device_ = port;
    AddDevice(port, QString());
  }
  // PortEntry skips the network and station entries, whose check marks were set above.
  if (QAction* entry = PortEntry(com.isEmpty() ? port : com)) entry->setChecked(true);
  // The starting choice, which a cancelled first dialog returns to; null if nothing was checked.
  previous_ = ports_->checkedAction();
  EnableBauds();
  ShowComPresence();

  connect(ports_, &QActionGroup::triggered, this, &PortMenu::Choose);
  connect(bauds_, &QActionGroup::triggered, this,
          [this](QAction* entry) { link_.baud = entry->data().toInt(); });
  connect(menu_, &QMenu::aboutToShow, this, &PortMenu::Refresh);
}

QAction* PortMenu::PortEntry(const QString& port) const {
  for (QAction* entry : ports_->actions()) {
    // The network and station entries hold an address as their data, not a device, so they never
    // match.
    if (entry != network_ && entry != station_ && entry->data().toString() == port) return entry;
  }
  return nullptr;
}

void PortMenu::set_settings_path(const QString& path) {
  settings_path_ = path;
  // Remembered before the list is read, so the command-line device is among those KeepDevice adds
  // to kept_devices_.
  if (!command_line_device_.isEmpty()) RememberDevice(command_line_device_, settings_path_);
  // The most recent on top.
  for (const QString& device : RememberedDevices(settings_path_)) KeepDevice(device, QString());
}

void PortMenu::set_device_check(DeviceCheck check) {
  device_check_ = std::move(check);
  ShowComPresence();
}

void PortMenu::ShowComPresence() {
  for (int n = 1; n <= 4; ++n) {
    const QString com = QStringLiteral("Com%1").arg(n);
    QAction* entry = PortEntry(com);
    if (entry == nullptr) continue;
    const QString device = QString::fromStdString(PortDeviceName(com.toStdString()));
    // An empty check treats every Com entry as present.
    const bool present = !device_check_ || device_check_(device);
    entry->setEnabled(present);
    entry->setText(present ? com : com + tr(" (no such device)"));
    entry->setToolTip(device);
  }
}

QAction* PortMenu::KeepDevice(const QString& device, const QString& description) {
  const QString com = ComName(device);
  // Com names have fixed entries and are never kept or added.
  if (!com.isEmpty()) return PortEntry(com);
  if (!kept_devices_.contains(device)) kept_devices_ << device;
  QAction* entry = PortEntry(device);
  if (entry == nullptr) return AddDevice(device, description);
  if (!description.isEmpty()) entry->setText(EntryText(device, description));
  return entry;
}

void PortMenu::ChooseFound(const QString& device, int baud, const QString& description) {
  RememberDevice(device, settings_path_);
  QAction* entry = KeepDevice(device, description);
  if (entry == nullptr) return;
  // Found there a moment ago: it exists, whatever the menu last saw.
  entry->setEnabled(true);
  // A disabled action ignores trigger(), hence the line above. Triggering goes through the group's
  // triggered signal, so Choose stores the port and previous_ as for a click.
  entry->trigger();
  for (QAction* rate : bauds_->actions()) {
    // Choosing a serial entry has just enabled the baud group, so the matching rate triggers and
    // sets link_.baud; with no matching entry the link keeps its rate.
    if (rate->data().toInt() == baud && rate->isEnabled()) rate->trigger();
  }
}

QAction* PortMenu::AddDevice(const QString& device, const QString& description) {
  auto* entry = new QAction(EntryText(device, description), menu_);
  entry->setObjectName(QString::fromLatin1(kDeviceEntryName));
  entry->setCheckable(true);
  entry->setData(device);
  entry->setToolTip(device);
  // Inserted before the network entry, so devices sit between Com4 and "Network Port...".
  menu_->insertAction(network_, entry);
  ports_->addAction(entry);
  return entry;
}

void PortMenu::Choose(QAction* entry) {
  if (entry == network_) {
    ChooseNetwork();
    return;
  }
  if (entry == station_) {
    ChooseStation();
    return;
  }
  // encodeName turns the shown name back into the system's file-name bytes, the reverse of NameOf.
  link_.port = PortAddress::Serial(QFile::encodeName(entry->data().toString()).toStdString());
  previous_ = entry;
  EnableBauds();
}

void PortMenu::ChooseNetwork() {
  // The address last chosen in this run, else the one remembered.
  QString current = network_->data().toString();
  if (current.isEmpty()) current = RememberedNetworkPort(settings_path_);
  const std::optional<QString> chosen =
      asker_ ? asker_(current) : AskNetworkPort(menu_->parentWidget(), current);
  // A cancelled dialog and unreadable text both give an empty read; a readable address of another
  // kind, such as a unix: name, is refused below as well.
  const PortAddressRead read = chosen ? ReadPortAddress(chosen->toStdString()) : PortAddressRead{};
  if (!read.address || read.address->kind != PortKind::kTcp) {
    // The exclusive group has already moved the check mark to the network entry; RestoreCheck
    // moves it back.
    RestoreCheck();
    return;
  }
  // Canonical gives one spelling for the link, the caption and the remembered setting.
  link_.port = read.address->Canonical();
  const QString name = NameOf(link_.port);
  ShowNetworkAddress(name);
  network_->setChecked(true);
  previous_ = network_;
  RememberNetworkPort(name, settings_path_);
  EnableBauds();
}

void PortMenu::ChooseStation() {
  StationChoice current{station_->data().toString(),
                        QFile::decodeName(QByteArray::fromStdString(link_.token_file)),
                        QFile::decodeName(QByteArray::fromStdString(link_.ca_file))};
  if (current.port.isEmpty()) current.port = RememberedStationPort(settings_path_);
  // The files of the station last chosen: only their paths are kept.
  if (current.token_file.isEmpty() && current.ca_file.isEmpty()) {
    const RememberedStationFiles files = ReadRememberedStationFiles(settings_path_);
    current.token_file = files.token_file;
    current.ca_file = files.ca_file;
  }
  const std::optional<StationChoice> chosen =
      station_asker_ ? station_asker_(current) : AskStationService(menu_->parentWidget(), current);
  const PortAddressRead read =
      chosen ? ReadPortAddress(QFile::encodeName(chosen->port).toStdString()) : PortAddressRead{};
  if (!read.address || !read.address->IsStation()) {
    RestoreCheck();
    return;
  }
  link_.port = read.address->Canonical();
  const bool remote = link_.port.kind == PortKind::kRemoteStation;
  // Only a remote station keeps the token and CA files; any other station leaves both empty in the
  // link.
  link_.token_file = remote ? QFile::encodeName(chosen->token_file).toStdString() : std::string();
  link_.ca_file = remote ? QFile::encodeName(chosen->ca_file).toStdString() : std::string();
  if (remote) RememberStationFiles({chosen->token_file, chosen->ca_file}, settings_path_);
  const QString name = NameOf(link_.port);
  ShowStationAddress(name);
  station_->setChecked(true);
  previous_ = station_;
  RememberStationPort(name, settings_path_);
  EnableBauds();
}

// A dialog was cancelled: the check mark goes back where it was.
void PortMenu::RestoreCheck() {
  // previous_ is a QPointer, so it reads null once its entry is deleted; with nothing to go back
  // to, the entry the dialog checked is unchecked and no port stays checked.
  if (previous_ != nullptr) {
    previous_->setChecked(true);
  } else if (QAction* checked = ports_->checkedAction()) {
    checked->setChecked(false);
  }
}

void PortMenu::ShowStationAddress(const QString& name) {
  station_->setData(name);
  station_->setToolTip(name);
  station_->setText(name.isEmpty() ? PortMenu::tr(kStationEntryText)
                                   : tr("Station &Service (%1)...").arg(name));
}

void PortMenu::ShowNetworkAddress(const QString& name) {
  network_->setData(name);
  network_->setToolTip(name);
  network_->setText(name.isEmpty() ? PortMenu::tr(kNetworkEntryText)
                                   : tr("&Network Port (%1)...").arg(name));
}

void PortMenu::ShowLineBaud(std::optional<int> baud) {
  // With no rate from the service, the program's own baud is checked again.
  const int shown = baud.value_or(link_.baud);
  for (QAction* entry : bauds_->actions()) {
    if (entry->data().toInt() == shown) entry->setChecked(true);
  }
}

void PortMenu::EnableBauds() {
  // Disabling the group stops its entries from being triggered; their check marks still show.
  bauds_->setEnabled(!network_->isChecked() && !station_->isChecked());
}

void PortMenu::Refresh() {
  ShowComPresence();
  // Without a lister only the Com entries' presence is updated.
  if (!lister_) return;
  const std::vector<SystemPort> reported = lister_();
  // Drop the system entries that are neither checked nor the command line's
  // nor remembered.
  for (QAction* entry : ports_->actions()) {
    if (entry->objectName() != QLatin1String(kDeviceEntryName)) continue;
    const QString device = entry->data().toString();
    if (entry->isChecked() || device == command_line_device_ || kept_devices_.contains(device)) {
      continue;
    }
    ports_->removeAction(entry);
    menu_->removeAction(entry);
    entry->deleteLater();
  }
  for (const SystemPort& port : reported) {
    // A Com device stays with its fixed entry and gets no entry of its own.
    if (!ComName(port.device).isEmpty()) continue;
    if (QAction* entry = PortEntry(port.device)) {
      // An existing entry only takes a new description; a report without one leaves its text as it
      // was.
      if (!port.description.isEmpty()) entry->setText(EntryText(port.device, port.description));
      continue;
    }
    AddDevice(port.device, port.description);
  }
}

}  // namespace corvex
