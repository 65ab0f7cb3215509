#pragma once
// The link settings remembered between runs, and the one rule by which the
// window and corvex-cli choose the link they start with.
//
// The window remembers the Options menu's last port, baud rate, network
// port address, station service and wire character set in the user's
// settings (organization "Velmora", application "Corvex": on Linux
// ~/.config/Velmora/Corvex.conf, or $XDG_CONFIG_HOME/Velmora/Corvex.conf),
// or in the INI file at
// `settings_path` when one is given (tests give a scratch file). The command
// line only reads them.
//
// A link setting (port, baud rate, character set) comes from the command
// line's option, else from the value remembered, else from the default
// (Com1, 9600, windows-1252). A remembered value that does not read well is
// passed over as if it were not there: it never causes a refusal.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "core/session.h"

namespace corvex {

inline constexpr char kPortSettingKey[] = "link/port";
inline constexpr char kBaudSettingKey[] = "link/baud";
inline constexpr char kNetworkPortSettingKey[] = "link/network_port";
inline constexpr char kStationPortSettingKey[] = "link/station_port";
inline constexpr char kStationTokenFileSettingKey[] = "link/station_token_file";
inline constexpr char kStationCaFileSettingKey[] = "link/station_ca_file";
inline constexpr char kCharsetSettingKey[] = "link/charset";
inline constexpr char kDevicesSettingKey[] = "link/devices";
// The devices the Options menu keeps offering: the last given on the
// command line or found by Find Encoder.
inline constexpr int kRememberedDevicesMax = 5;

// The user's settings, or the INI file at `path` when one is given.
std::unique_ptr<QSettings> OpenUserSettings(const QString& path = {});

// What the settings hold of the link, each value only when it reads well: a
// port that is a Com name, a device path or a well-formed tcp:// address; a
// baud rate the encoder offers; a character set by its name in any letter
// case. The rules are those of core/link/link_settings_text.h.
struct RememberedLink {
  std::optional<PortAddress> port;
  std::optional<int> baud;
  std::optional<WireCharset> charset;
};
RememberedLink ReadRememberedLink(const QString& settings_path = {});

// The Options menu's choices, written as the operator makes them.
void RememberPortAndBaud(const LinkSettings& link, const QString& settings_path = {});
void RememberCharset(WireCharset charset, const QString& settings_path = {});
// The network port's address last chosen ("tcp://HOST:PORT"), offered again
// by the Network Port dialog; empty when none or when it does not read well.
QString RememberedNetworkPort(const QString& settings_path = {});
void RememberNetworkPort(const QString& name, const QString& settings_path = {});
// The station service last chosen ("unix:PATH" or "corvex://HOST:PORT"), offered again by the
// Station Service dialog; empty when none or when it does not read well.
QString RememberedStationPort(const QString& settings_path = {});
void RememberStationPort(const QString& name, const QString& settings_path = {});
// The files of the remote station last chosen: the path of the file holding
// the window's token (never the token itself) and of the CA file.
struct RememberedStationFiles {
  QString token_file;
  QString ca_file;
};
RememberedStationFiles ReadRememberedStationFiles(const QString& settings_path = {});
void RememberStationFiles(const RememberedStationFiles& files, const QString& settings_path = {});

// The devices given with --port or found by Find Encoder, the most recent
// first (kRememberedDevicesMax at most), which the Options menu keeps as
// its own entries; RememberDevice puts one at the top (once).
QStringList RememberedDevices(const QString& settings_path = {});
void RememberDevice(const QString& device, const QString& settings_path = {});

// Where an effective link setting came from.
enum class SettingSource { kOption, kRemembered, kDefault };
// "option", "remembered", "default".
const char* SettingSourceName(SettingSource source);

// The settings given on the command line: the same three values, each only
// where its option was given.
using GivenLink = RememberedLink;
// Those of `values` whose option was given.
GivenLink GivenLinkOf(const LinkSettings& values, bool port_given, bool baud_given,
                      bool charset_given);

struct EffectiveLink {
  LinkSettings link;
  SettingSource port = SettingSource::kDefault;
  SettingSource baud = SettingSource::kDefault;
  SettingSource charset = SettingSource::kDefault;
};
// Option, else remembered, else the default of LinkSettings. The connect
// code is `base`'s (the command line's or the default); it is never
// remembered.
EffectiveLink ChooseLink(const GivenLink& given, const RememberedLink& remembered,
                         const LinkSettings& base = {});

}  // namespace corvex
