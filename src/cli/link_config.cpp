#include "cli/link_config.h"

namespace corvex::cli {

namespace {

std::string CharsetName(WireCharset charset) { return CharsetSettingValue(charset).toStdString(); }

}  // namespace

EffectiveLink EffectiveLinkOf(const Options& options, const QString& settings_path) {
  GivenLink given;
  if (options.port_given) given.port = options.link.port;
  if (options.baud_given) given.baud = options.link.baud;
  if (options.charset_given) given.charset = options.link.charset;
  return ChooseLink(given, ReadRememberedLink(settings_path), options.link);
}

std::string ConfigText(const EffectiveLink& effective) {
  const LinkSettings& link = effective.link;
  std::string text;
  const auto line = [&text](const char* name, const std::string& value, SettingSource source) {
    text += std::string(name) + '\t' + value + '\t' + SettingSourceName(source) + '\n';
  };
  line("port", link.port, effective.port);
  line("baud", std::to_string(link.baud), effective.baud);
  line("charset", CharsetName(link.charset), effective.charset);
  return text;
}

std::string LinkSourcesLine(const EffectiveLink& effective, bool with_charset) {
  const LinkSettings& link = effective.link;
  std::string text = "Link: port " + link.port + " (" + SettingSourceName(effective.port) +
                     "), baud " + std::to_string(link.baud) + " (" +
                     SettingSourceName(effective.baud) + ")";
  if (with_charset) {
    text += ", charset " + CharsetName(link.charset) + " (" + SettingSourceName(effective.charset) +
            ")";
  }
  return text + "\n";
}

}  // namespace corvex::cli
