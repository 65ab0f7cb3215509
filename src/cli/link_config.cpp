/*
 * Works out the serial link corvex-cli uses and renders where each setting came from.
 * EffectiveLinkOf merges the given options with the remembered link; ConfigText and
 * LinkSourcesLine only read the resulting EffectiveLink, which pairs the chosen settings with one
 * source per setting.
 */
#include "cli/link_config.h"

#include "core/link/link_settings_text.h"

namespace corvex::cli {

EffectiveLink EffectiveLinkOf(const Options& options, const QString& settings_path) {
  const GivenLink given =
      GivenLinkOf(options.link, options.port_given, options.baud_given, options.charset_given);
  // ChooseLink decides per setting between what GivenLinkOf marks as given, the link remembered at
  // settings_path, and the options' own link.
  return ChooseLink(given, ReadRememberedLink(settings_path), options.link);
}

std::string ConfigText(const EffectiveLink& effective) {
  const LinkSettings& link = effective.link;
  std::string text;
  const auto line = [&text](const char* name, const std::string& value, SettingSource source) {
    text += std::string(name) + '\t' + value + '\t' + SettingSourceName(source) + '\n';
  };
  // The order of these calls is the order of the printed lines.
  line("port", PortAddressText(link.port), effective.port);
  line("baud", BaudText(link.baud), effective.baud);
  line("charset", std::string(CharsetName(link.charset)), effective.charset);
  return text;
}

std::string LinkSourcesLine(const EffectiveLink& effective, bool with_charset) {
  const LinkSettings& link = effective.link;
  std::string text = "Link: port " + PortAddressText(link.port) + " (" +
                     SettingSourceName(effective.port) + "), baud " + BaudText(link.baud) + " (" +
                     SettingSourceName(effective.baud) + ")";
  if (with_charset) {
    text += ", charset " + std::string(CharsetName(link.charset)) + " (" +
            SettingSourceName(effective.charset) + ")";
  }
  return text + "\n";
}

}  // namespace corvex::cli
