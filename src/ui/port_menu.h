#pragma once
// The port and baud entries of the Options menu. The check marks are the
// choice: exactly one entry of the port group and one of the baud group are
// checked at any time, and each choice is written to LinkSettings at once
// (the port itself is only opened by the next transaction).
//
// The port group holds Com1..Com4, then every other serial port the system
// reports (looked up again each time the menu opens, shown with its
// description), then a device given on the command line. A checked device
// keeps its entry even while the system does not report it.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/session.h"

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

 private:
  QAction* AddDevice(const QString& device, const QString& description);
  void Choose(QAction* entry);

  QMenu* menu_;
  LinkSettings& link_;
  PortLister lister_;
  QActionGroup* ports_;
  QActionGroup* bauds_;
  QAction* separator_ = nullptr;  // between the port and the baud group
  QString command_line_device_;
};

}  // namespace corvex
