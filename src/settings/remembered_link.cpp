/*
 * Reads and writes the link settings kept between runs, and chooses the link a run starts with.
 * Every function opens its own QSettings through OpenUserSettings, so calls share no state and
 * each write is separate. Readers check each stored value with the parsers of link_settings_text.h
 * and drop anything that does not read well, so bad stored text never causes a refusal. ChooseLink
 * applies Pick to port, baud and charset in turn, recording where each value came from.
 */
#include "settings/remembered_link.h"

#include <QByteArray>
#include <QFile>

#include "core/link/link_settings_text.h"

namespace corvex {

namespace {

QString Key(const char* key) { return QString::fromLatin1(key); }

// Takes the first present of given, remembered and fallback, and sets `source` to match. For
// example, given empty and remembered 19200 returns 19200 with source kRemembered.
template <typename T>
T Pick(const std::optional<T>& given, const std::optional<T>& remembered, const T& fallback,
       SettingSource& source) {
  if (given) {
    source = SettingSource::kOption;
    return *given;
  }
  if (remembered) {
    source = SettingSource::kRemembered;
    return *remembered;
  }
  source = SettingSource::kDefault;
  return fallback;
}

}  // namespace

// An empty path opens the native settings by organization and application name; any other path is
// an INI file.
std::unique_ptr<QSettings> OpenUserSettings(const QString& path) {
  if (path.isEmpty()) {
    return std::make_unique<QSettings>(QStringLiteral("Velmora"), QStringLiteral("Corvex"));
  }
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

RememberedLink ReadRememberedLink(const QString& settings_path) {
  const auto settings = OpenUserSettings(settings_path);
  RememberedLink remembered;
  const QString port = settings->value(Key(kPortSettingKey)).toString();
  // An empty stored value means nothing is remembered, so `port` stays empty.
  if (!port.isEmpty()) {
    // A network address that does not read well would be refused on the
    // command line; remembered, it is passed over.
    remembered.port = ReadPortAddress(QFile::encodeName(port).toStdString()).address;
  }
  // toInt clears `number` for non-numeric text such as "fast". Such text, or an unsupported rate,
  // leaves `baud` empty instead of storing 0.
  bool number = false;
  const int baud = settings->value(Key(kBaudSettingKey)).toInt(&number);
  if (number && IsSupportedBaud(baud)) remembered.baud = baud;
  remembered.charset =
      ReadCharset(settings->value(Key(kCharsetSettingKey)).toString().toStdString());
  return remembered;
}

void RememberPortAndBaud(const LinkSettings& link, const QString& settings_path) {
  const auto settings = OpenUserSettings(settings_path);
  // Stored as the port's text form, decoded with the local file-name encoding; ReadRememberedLink
  // encodes it back the same way.
  settings->setValue(Key(kPortSettingKey),
                     QFile::decodeName(QByteArray::fromStdString(PortAddressText(link.port))));
  settings->setValue(Key(kBaudSettingKey), link.baud);
}

void RememberCharset(WireCharset charset, const QString& settings_path) {
  OpenUserSettings(settings_path)
      ->setValue(Key(kCharsetSettingKey), QString::fromUtf8(CharsetName(charset)));
}

QString RememberedNetworkPort(const QString& settings_path) {
  const QString value =
      OpenUserSettings(settings_path)->value(Key(kNetworkPortSettingKey)).toString();
  // Only an address that reads well; anything else in the file is ignored.
  const PortAddressRead read = ReadPortAddress(value.toStdString());
  // Only a tcp address passes. The stored text is returned as written, not rebuilt from the parsed
  // address.
  return read.address && read.address->kind == PortKind::kTcp ? value : QString();
}

void RememberNetworkPort(const QString& name, const QString& settings_path) {
  OpenUserSettings(settings_path)->setValue(Key(kNetworkPortSettingKey), name);
}

QString RememberedStationPort(const QString& settings_path) {
  const QString value =
      OpenUserSettings(settings_path)->value(Key(kStationPortSettingKey)).toString();
  // Any address for which IsStation() is true passes; other kinds are dropped.
  const PortAddressRead read = ReadPortAddress(QFile::encodeName(value).toStdString());
  return read.address && read.address->IsStation() ? value : QString();
}

void RememberStationPort(const QString& name, const QString& settings_path) {
  OpenUserSettings(settings_path)->setValue(Key(kStationPortSettingKey), name);
}

RememberedStationFiles ReadRememberedStationFiles(const QString& settings_path) {
  const auto settings = OpenUserSettings(settings_path);
  return {settings->value(Key(kStationTokenFileSettingKey)).toString(),
          settings->value(Key(kStationCaFileSettingKey)).toString()};
}

void RememberStationFiles(const RememberedStationFiles& files, const QString& settings_path) {
  const auto settings = OpenUserSettings(settings_path);
  settings->setValue(Key(kStationTokenFileSettingKey), files.token_file);
  settings->setValue(Key(kStationCaFileSettingKey), files.ca_file);
}

QStringList RememberedDevices(const QString& settings_path) {
  QStringList devices =
      OpenUserSettings(settings_path)->value(Key(kDevicesSettingKey)).toStringList();
  // Empty entries go first. removeDuplicates keeps the first copy, so the most recent stays.
  // Trimming from the end drops the oldest: ["a","","b","a"] becomes ["a","b"].
  devices.removeAll(QString());
  devices.removeDuplicates();
  while (devices.size() > kRememberedDevicesMax) devices.removeLast();
  return devices;
}

void RememberDevice(const QString& device, const QString& settings_path) {
  // An empty name is never stored.
  if (device.isEmpty()) return;
  // Reading through RememberedDevices starts from a cleaned list. Removing the name before
  // prepending moves an existing entry to the top instead of adding it twice: ["x","y"] with "y"
  // becomes ["y","x"].
  QStringList devices = RememberedDevices(settings_path);
  devices.removeAll(device);
  devices.prepend(device);
  while (devices.size() > kRememberedDevicesMax) devices.removeLast();
  OpenUserSettings(settings_path)->setValue(Key(kDevicesSettingKey), devices);
}

// kDefault and any value outside the enum both reach the final return and give "default".
const char* SettingSourceName(SettingSource source) {
  switch (source) {
    case SettingSource::kOption:
      return "option";
    case SettingSource::kRemembered:
      return "remembered";
    case SettingSource::kDefault:
      break;
  }
  return "default";
}

GivenLink GivenLinkOf(const LinkSettings& values, bool port_given, bool baud_given,
                      bool charset_given) {
  GivenLink given;
  if (port_given) given.port = values.port;
  if (baud_given) given.baud = values.baud;
  if (charset_given) given.charset = values.charset;
  return given;
}

EffectiveLink ChooseLink(const GivenLink& given, const RememberedLink& remembered,
                         const LinkSettings& base) {
  // The fallbacks come from a default LinkSettings, not from `base`.
  const LinkSettings defaults;
  EffectiveLink effective;
  // All other fields, such as the connect code, are copied from `base` unchanged.
  effective.link = base;
  effective.link.port = Pick(given.port, remembered.port, defaults.port, effective.port);
  effective.link.baud = Pick(given.baud, remembered.baud, defaults.baud, effective.baud);
  effective.link.charset =
      Pick(given.charset, remembered.charset, defaults.charset, effective.charset);
  return effective;
}

}  // namespace corvex
