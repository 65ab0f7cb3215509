/*
 * Parses a fleet file of "[site]" sections and "key = value" lines into Site records, stopping at
 * the first error. Reader holds the sites so far and, for the open section only, one flag per key;
 * a section header closes the previous section and clears the flags. Link keys pass through
 * ReadLinkSetting on a LinkSettings filled from the site's current values. The settings key takes
 * a path, and relative paths are resolved against `folder`. FleetErrorText prefixes a reason with
 * its line number when there is one.
 */
#include "cli/fleet/fleet_file.h"

#include <algorithm>
#include <filesystem>

#include "core/link/link_settings_text.h"

namespace corvex::fleet {

namespace {

// A site name is printed at the start of every line the fleet writes and
// stands in JSON: printable ASCII keeps both readable and unambiguous.
constexpr std::size_t kMaxSiteName = 64;

// Accepts only bytes 0x20 to 0x7E, so any UTF-8 multibyte character fails. An empty text passes.
bool Printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Trims only spaces and tabs; a CR is removed before this runs.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A key is named in an error only when it is short, printable text: a line
// holding a connect code by mistake must not bring it to the screen.
std::string KeyForMessage(std::string_view key) {
  if (key.size() > 32 || !Printable(key)) return "(unreadable)";
  return std::string(key);
}

// For example, "keys/ca.pem" with folder "/etc/fleet" gives "/etc/fleet/keys/ca.pem". An absolute
// path, or an empty folder, leaves the text as given.
std::string Resolve(std::string_view path, const std::string& folder) {
  const std::filesystem::path given{std::string(path)};
  if (folder.empty() || given.is_absolute()) return std::string(path);
  return (std::filesystem::path(folder) / given).string();
}

// The has_ flags belong to the last site only. Each flag both records that a key was set and
// catches its repetition.
struct Reader {
  std::vector<Site> sites;
  bool has_port = false, has_baud = false, has_code = false, has_settings = false,
       has_token = false, has_ca = false;

  // A failure carries no sites; a line of 0 means the file as a whole.
  FleetParse Fail(int line, std::string reason) const {
    FleetParse parse;
    parse.line = line;
    parse.reason = std::move(reason);
    return parse;
  }
  // A finished section must have named its port.
  std::optional<FleetParse> CloseSection() const {
    // Only the last site is checked, so this must run before every new header and once after the
    // last line.
    if (!sites.empty() && !has_port) {
      return Fail(sites.back().line, "site " + sites.back().name + " has no port");
    }
    return std::nullopt;
  }
};

}  // namespace

FleetParse ParseFleetFile(std::string_view text, const std::string& folder) {
  Reader reader;
  if (text.size() > kMaxFleetFileBytes)
    return reader.Fail(0, "the fleet file is larger than 1 MiB");
  // The byte order mark is stripped only after the size check, so the 1 MiB limit counts it.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark

  int number = 0;
  while (!text.empty()) {
    // Every physical line is counted, blank and comment lines included, so reported numbers match
    // an editor's.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read. A trailing newline adds no empty extra line,
    // because the loop stops once text is empty.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trim(line);
    // "#" and ";" start a comment only at the start of a trimmed line; later in a line they belong
    // to the value.
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;

    // [name]
    if (line.front() == '[') {
      if (auto fault = reader.CloseSection()) return *fault;
      // "[" alone fails here, and "[]" fails on the empty name below.
      if (line.back() != ']') return reader.Fail(number, "a section line must end in ]");
      const std::string_view name = Trim(line.substr(1, line.size() - 2));
      if (name.empty()) return reader.Fail(number, "the site has no name");
      if (!Printable(name) || name.size() > kMaxSiteName) {
        return reader.Fail(number, "a site name is printable ASCII, at most 64 characters");
      }
      // Names are compared byte for byte, so "Alpha" and "alpha" are two sites.
      const bool taken = std::any_of(reader.sites.begin(), reader.sites.end(),
                                     [&](const Site& site) { return site.name == name; });
      if (taken) return reader.Fail(number, "duplicate site " + std::string(name));
      Site site;
      site.name = std::string(name);
      // The site starts with the default connect code; connect_code_given stays false until the
      // key appears.
      site.connect_code = LinkSettings{}.connect_code;
      site.line = number;
      reader.sites.push_back(std::move(site));
      reader.has_port = reader.has_baud = reader.has_code = reader.has_settings = false;
      reader.has_token = reader.has_ca = false;
      continue;
    }

    // key = value
    const std::size_t eq = line.find('=');
    // The split is at the first "=", so a value may contain "=" itself.
    if (eq == std::string_view::npos) return reader.Fail(number, "expected [site] or key = value");
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (reader.sites.empty()) {
      return reader.Fail(number, "key " + KeyForMessage(key) + " outside a [site] section");
    }
    Site& site = reader.sites.back();
    // Keys match case-sensitively; any other spelling is an unknown key.
    bool* seen = key == "port"           ? &reader.has_port
                 : key == "baud"         ? &reader.has_baud
                 : key == "connect-code" ? &reader.has_code
                 : key == "settings"     ? &reader.has_settings
                 : key == "token-file"   ? &reader.has_token
                 : key == "ca-file"      ? &reader.has_ca
                                         : nullptr;
    if (seen == nullptr) return reader.Fail(number, "unknown key " + KeyForMessage(key));
    // At this point the key is one of the six known names, so it is shown as it stands.
    if (*seen) return reader.Fail(number, "duplicate key " + std::string(key));
    *seen = true;

    // Any known key that LinkKeyNamed does not name falls to the else branch, which treats it as
    // the settings path.
    if (const std::optional<LinkKey> link_key = LinkKeyNamed(key)) {
      // The printable rule is the fleet's own: a site's port stands in every
      // line and JSON document the fleet writes.
      if (*link_key == LinkKey::kPort && !value.empty() && !Printable(value)) {
        return reader.Fail(number, "port holds a control character");
      }
      // The site's current values go in, so a read changes only the one key. The charset is fixed
      // here because the fleet file has no key for it.
      LinkSettings link{site.port,       site.baud,   site.connect_code, WireCharset::kWindows1252,
                        site.token_file, site.ca_file};
      // No value of the file is repeated in a reason: a connect code in the
      // wrong line must not come to the screen.
      if (const LinkSettingRead read = ReadLinkSetting(*link_key, value, link); !read.taken()) {
        return reader.Fail(number, LinkRefusalText(key, value, read, /*show_value=*/false));
      }
      site.port = std::move(link.port);
      site.baud = link.baud;
      site.connect_code = std::move(link.connect_code);
      if (*link_key == LinkKey::kConnectCode) site.connect_code_given = true;
      if (*link_key == LinkKey::kTokenFile) site.token_file = Resolve(link.token_file, folder);
      if (*link_key == LinkKey::kCaFile) site.ca_file = Resolve(link.ca_file, folder);
    } else {
      // The path is refused when empty or holding a NUL byte; otherwise it is resolved like the
      // token and CA files.
      if (value.empty()) return reader.Fail(number, "settings needs a path");
      if (value.find('\0') != std::string_view::npos) {
        return reader.Fail(number, "settings holds a NUL byte");
      }
      site.settings = Resolve(value, folder);
    }
  }
  if (auto fault = reader.CloseSection()) return *fault;
  if (reader.sites.empty()) return reader.Fail(0, "the fleet file names no site");
  FleetParse parse;
  parse.sites = std::move(reader.sites);
  return parse;
}

std::string FleetErrorText(const FleetParse& parse) {
  if (parse.line <= 0) return parse.reason;
  return "line " + std::to_string(parse.line) + ": " + parse.reason;
}

}  // namespace corvex::fleet
