#include "cli/link_config.h"

#include "core/link/link_settings_text.h"

namespace corvex::cli {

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
  line("baud", BaudText(link.baud), effective.baud);
  line("charset", std::string(CharsetName(link.charset)), effective.charset);
  return text;
}

std::string LinkSourcesLine(const EffectiveLink& effective, bool with_charset) {
  const LinkSettings& link = effective.link;
  std::string text = "Link: port " + link.port + " (" + SettingSourceName(effective.port) +
                     "), baud " + BaudText(link.baud) + " (" + SettingSourceName(effective.baud) +
                     ")";
  if (with_charset) {
    text += ", charset " + std::string(CharsetName(link.charset)) + " (" +
            SettingSourceName(effective.charset) + ")";
  }
  return text + "\n";
}

}  // namespace corvex::cli
