/*
 * Checks a manual's folder by reading each .html file below it with regular expressions into its
 * ids and address-bearing references, keyed by its path relative to the folder with forward
 * slashes. Each reference is then checked in turn: outside addresses, in-page anchors, whether the
 * path stays in the folder and names a file there, and whether the target page has the anchor.
 * Links from <a> and refresh tags between pages form a graph walked from index.html, and a page
 * left unreached that does not refresh is a fault.
 */
#include "link_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace corvex::manual {

namespace {

namespace fs = std::filesystem;

struct Reference {
  std::string tag;      // "a", "img", "link", "script", "meta" (a refresh)
  std::string address;  // decoded
};

// ids holds both id attributes and the name attributes of <a>, so either kind of anchor satisfies
// a link.
struct ParsedPage {
  std::set<std::string> ids;
  std::vector<Reference> references;
  bool refresh = false;  // sends the reader on (<meta http-equiv="refresh">)
};

// &amp; and the other four of HTML's own, and %XX of a URL.
std::string Decode(const std::string& text) {
  static const std::vector<std::pair<std::string, std::string>> kEntities{
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
  std::string out;
  // Entities are tried before %XX and the scan moves past each replacement, so text is decoded
  // once: "a%20b&amp;c" gives "a b&c", and "&amp;lt;" gives "&lt;", not "<". A % without two hex
  // digits after it stays as it is.
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, character] : kEntities) {
      if (text.compare(i, entity.size(), entity) == 0) {
        out += character;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    if (text[i] == '%' && i + 2 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 3;
      continue;
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

// The address of a refresh's content ("0; url=window.html#basic"), or
// empty when it names none.
std::string RefreshAddress(const std::string& content) {
  // The whole content must match: a delay, ";" or ",", url= in any case, and an optional quote
  // around the address. A bare "5" gives empty, which the check then reports as an empty address.
  static const std::regex kUrl(R"re(^\s*\d+\s*[;,]\s*[uU][rR][lL]\s*=\s*['"]?([^'"]*)['"]?\s*$)re");
  std::smatch match;
  if (!std::regex_match(content, match, kUrl)) return {};
  return match[1].str();
}

ParsedPage Parse(const std::string& html) {
  ParsedPage page;
  // Only tags opening with a letter match, so closing tags are skipped; attributes are seen only
  // with double-quoted values, and tag names and keys are lowercased before any comparison.
  static const std::regex kTag(R"(<([a-zA-Z][a-zA-Z0-9]*)(\s[^>]*)?>)");
  static const std::regex kAttribute(R"re(\s([a-zA-Z-]+)="([^"]*)")re");
  for (auto tag = std::sregex_iterator(html.begin(), html.end(), kTag);
       tag != std::sregex_iterator(); ++tag) {
    std::string name = (*tag)[1].str();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string attributes = (*tag)[2].str();
    std::map<std::string, std::string> values;
    for (auto attribute = std::sregex_iterator(attributes.begin(), attributes.end(), kAttribute);
         attribute != std::sregex_iterator(); ++attribute) {
      std::string key = (*attribute)[1].str();
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::string value = Decode((*attribute)[2].str());
      if (key == "id" || (key == "name" && name == "a")) page.ids.insert(value);
      const bool address = (key == "href" && (name == "a" || name == "link")) ||
                           (key == "src" && (name == "img" || name == "script"));
      if (address) page.references.push_back({name, value});
      // emplace keeps the first value of a repeated attribute for the refresh test below.
      values.emplace(key, value);
    }
    // A page that sends the reader on at once: where it sends is a link
    // like any other, and the page is a way in rather than one to reach.
    std::string equiv = values["http-equiv"];
    for (char& c : equiv) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A tag without http-equiv gets an empty value from operator[] above, so it never counts as a
    // refresh.
    if (name == "meta" && equiv == "refresh") {
      page.refresh = true;
      page.references.push_back({name, RefreshAddress(values["content"])});
    }
  }
  return page;
}

bool HasScheme(const std::string& address) {
  // "mailto:x" and "C:" count as having a scheme; "a/b:c" does not, since "/" breaks the run of
  // allowed characters before the colon.
  static const std::regex kScheme(R"(^[a-zA-Z][a-zA-Z0-9+.-]*:)");
  return std::regex_search(address, kScheme);
}

// `relative` inside `folder`, or empty when it leads out of it.
std::string InsideFolder(const std::string& page, const std::string& relative) {
  if (relative.empty() || relative[0] == '/') return {};
  // Resolved against the page's own folder: from "sections/p/x.html", "../../p.html" gives
  // "p.html"; from "index.html", "../p.html" stays "../p.html" and so yields empty.
  const fs::path joined = (fs::path(page).parent_path() / relative).lexically_normal();
  const std::string text = joined.generic_string();
  if (text.empty() || text == ".." || text.starts_with("../")) return {};
  return text;
}

}  // namespace

std::vector<LinkFault> CheckManualFolder(const fs::path& folder) {
  std::vector<LinkFault> faults;
  std::map<std::string, ParsedPage> pages;
  std::error_code error;
  // Iteration stops at the first error, keeping the pages read up to then; the error is reported
  // after the loop.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".html") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    pages.emplace(fs::relative(it->path(), folder).generic_string(), Parse(text.str()));
  }
  if (error) faults.push_back({folder.string(), {}, "cannot list the folder: " + error.message()});
  if (!pages.contains("index.html")) faults.push_back({"index.html", {}, "no index page"});

  std::map<std::string, std::set<std::string>> links_to;  // page -> pages it links to
  for (const auto& entry : pages) {
    // A plain name: clang 14 lets no lambda capture a structured binding.
    const std::string& name = entry.first;
    const ParsedPage& page = entry.second;
    for (const Reference& reference : page.references) {
      const std::string& address = reference.address;
      const auto fault = [&](const std::string& reason) {
        faults.push_back({name, address, reason});
      };
      // A protocol-relative "//host" address is outside too; only <a> may point there, so a
      // refresh or picture that does is a fault.
      if (HasScheme(address) || address.starts_with("//")) {
        if (reference.tag != "a") fault("loads from outside the manual");
        continue;
      }
      const std::size_t hash = address.find('#');
      // npos is the largest size, so min picks whichever of ? and # comes first: "p.html?x#y"
      // gives the path "p.html" and the anchor "y".
      const std::string path = address.substr(0, std::min(address.find('?'), hash));
      const std::string anchor = hash == std::string::npos ? "" : address.substr(hash + 1);
      if (path.empty()) {
        if (hash == std::string::npos) {
          fault("an empty address");
        } else if (!page.ids.contains(anchor)) {
          fault("no element with id \"" + anchor + "\" in the page");
        }
        continue;
      }
      const std::string target = InsideFolder(name, path);
      if (target.empty()) {
        fault("leads out of the manual's folder");
        continue;
      }
      // Checked on disk, so pictures, stylesheets and scripts are tested too, not only the parsed
      // pages.
      if (!fs::is_regular_file(folder / target)) {
        fault("no such file in the manual");
        continue;
      }
      const auto linked = pages.find(target);
      if (linked != pages.end()) {
        // Only <a> and refresh links make a page reachable; a stylesheet or script naming an .html
        // file does not.
        if (reference.tag == "a" || reference.tag == "meta") links_to[name].insert(target);
        if (!anchor.empty() && !linked->second.ids.contains(anchor)) {
          fault("no element with id \"" + anchor + "\" in " + target);
        }
      } else if (!anchor.empty()) {
        fault("an anchor into a file that is no page");
      }
    }
  }

  // Every page is reached from the index.
  std::set<std::string> reached{"index.html"};
  // Depth-first over a stack; insert is true only the first time, so each page is pushed once and
  // cycles end. Without index.html nothing is reached, so every page without a refresh is reported
  // as well.
  std::vector<std::string> to_visit{"index.html"};
  while (!to_visit.empty()) {
    const std::string page = to_visit.back();
    to_visit.pop_back();
    for (const std::string& next : links_to[page]) {
      if (reached.insert(next).second) to_visit.push_back(next);
    }
  }
  for (const auto& [name, page] : pages) {
    if (!reached.contains(name) && !page.refresh) {
      faults.push_back({name, {}, "not reached from index.html"});
    }
  }
  return faults;
}

}  // namespace corvex::manual
