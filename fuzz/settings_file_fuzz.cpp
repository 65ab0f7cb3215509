// Feeds arbitrary bytes to the settings file reader. A file that converts must
// write back (unless a text holds what the format cannot carry) and read again
// to the very same settings.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/files/settings_file.h"

using namespace corvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedSettings parsed = ParseSettingsFile(bytes);
  if (!parsed.config) return 0;
  const SettingsFileText text = WriteSettingsFile(*parsed.config);
  if (!text.quote_field.empty()) return 0;
  const ParsedSettings again = ParseSettingsFile(text.bytes);
  if (!again.config || !(*again.config == *parsed.config)) std::abort();
  return 0;
}
