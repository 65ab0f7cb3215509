#pragma once
// The port and baud entries of the Options menu. The check marks are the
// choice: exactly one entry of the port group and one of the baud group are
// checked at any time, and each choice is written to LinkSettings at once
// (the port itself is only opened by the next transaction).
//
// The port group holds Com1..Com4, then every other serial port the system
// reports (looked up again each time the menu opens, shown with its
// description), then a device given on the command line, then "Network
// Port...", a serial device server in raw TCP mode, and last "Station
// Service...", the station service (corvexd) that owns the encoder's line.
// A checked device keeps its entry even while the system does not report it,
// and so do the devices the settings remember (the last given on the command
// line or found by Find Encoder, RememberedDevices). Com1..Com4 are enabled
// only where their device exists on this system; the others are grayed, with
// "(no such device)" after the name (looked at again as the menu opens).
//
// Choosing "Network Port..." asks for the host and port, "Station
// Service..." for the service's socket; each is remembered in the user's
// settings and offered again the next time. While either is checked the
// baud entries are disabled: the device server's serial side has its own
// setting, and the service its line's.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/session.h"
#include "settings/remembered_link.h"
#include "ui/station_service_dialog.h"

class QAction;
class QActionGroup;
class QMenu;

namespace corvex {

// A serial port the system reports: device path and description.
struct SystemPort {
  QString device;
  QString description;
};
using PortLister = std::function<std::vector<SystemPort>()>;
// Asks for a network port, starting from `current` (a tcp:// name or
// empty); the chosen tcp:// name, or nothing when the operator cancelled.
using NetworkPortAsker = std::function<std::optional<QString>(const QString& current)>;
// Asks for a station service, starting from `current` (a unix: name or
// empty); the chosen unix: name, or nothing when the operator cancelled.
using StationServiceAsker =
    std::function<std::optional<StationChoice>(const StationChoice& current)>;
// Whether a device (a path, COM1 on Windows) exists on this system.
using DeviceCheck = std::function<bool(const QString& device)>;
bool DeviceExists(const QString& device);

// The network port remembered between runs (RememberedNetworkPort,
// RememberNetworkPort) is kept with the other link settings in
// settings/remembered_link.h.
// QSerialPortInfo::availablePorts().
std::vector<SystemPort> AvailableSystemPorts();

class PortMenu : public QObject {
  Q_OBJECT

 public:
  // Fills `menu` with the two groups, a separator between them, and checks
  // the entries of `link` (a device path gets its own entry).
  PortMenu(QMenu* menu, LinkSettings& link, PortLister lister, QObject* parent = nullptr);

  // Looks up the system's ports again (the menu's aboutToShow).
  void Refresh();
  // The entry that stands for `port` (Com1..Com4 or a device path), or null.
  QAction* PortEntry(const QString& port) const;
  QActionGroup* port_group() const { return ports_; }
  QActionGroup* baud_group() const { return bauds_; }
  QAction* network_entry() const { return network_; }
  QAction* station_entry() const { return station_; }

  // The dialog that asks for a network port (AskNetworkPort unless a test
  // gives its own) and where the address is remembered.
  void set_network_asker(NetworkPortAsker asker) { asker_ = std::move(asker); }
  // The same for the station service (AskStationService).
  void set_station_asker(StationServiceAsker asker) { station_asker_ = std::move(asker); }
  // Where the choices are remembered; the devices remembered there get
  // their entries, and a device of the command line is remembered there.
  void set_settings_path(const QString& path);
  // How Com1..Com4 are told present (DeviceExists unless a test gives its
  // own); applied at once.
  void set_device_check(DeviceCheck check);
  const DeviceCheck& device_check() const { return device_check_; }
  // Chooses `device` at `baud` as the operator would with its entries (an
  // entry of its own first where it has none, described by `description`,
  // and the device remembered): the entries' handlers run as for a click.
  void ChooseFound(const QString& device, int baud, const QString& description);
  // The line's rate of a station service, checked among the (disabled) baud
  // entries while its port is chosen, as the service said it; nothing: the
  // entry of the program's own rate is checked again.
  void ShowLineBaud(std::optional<int> baud);

 private:
  QAction* AddDevice(const QString& device, const QString& description);
  void Choose(QAction* entry);
  void ChooseNetwork();
  void ChooseStation();
  // Puts the check mark back where it was before a dialog was cancelled.
  void RestoreCheck();
  // The network entry's caption for `name` (empty: none chosen yet).
  void ShowNetworkAddress(const QString& name);
  // The station entry's caption for `name` (empty: none chosen yet).
  void ShowStationAddress(const QString& name);
  void EnableBauds();
  // Com1..Com4 enabled where their device exists, grayed otherwise.
  void ShowComPresence();
  // The device gets an entry that the menu keeps from now on.
  QAction* KeepDevice(const QString& device, const QString& description);

  QMenu* menu_;
  LinkSettings& link_;
  PortLister lister_;
  QActionGroup* ports_;
  QActionGroup* bauds_;
  QAction* separator_ = nullptr;  // between the port and the baud group
  QAction* network_ = nullptr;    // "Network Port...", before the station entry
  QAction* station_ = nullptr;    // "Station Service...", last of the port group
  QPointer<QAction> previous_;    // the entry checked before the network dialog opened
  QString command_line_device_;
  QStringList kept_devices_;  // remembered or found: never dropped by Refresh
  DeviceCheck device_check_ = DeviceExists;
  NetworkPortAsker asker_;
  StationServiceAsker station_asker_;
  QString settings_path_;
};

}  // namespace corvex
