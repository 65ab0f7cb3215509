/*
 * Turns the HTML fragments cmark-gfm wrote into the manual's pages. RenderPage first passes a
 * fragment through RewriteLinks, which sends each <a href> and <img src> through Retarget: scheme
 * and in-page addresses stay, relative ones are resolved against the source document by
 * ResolvePath and looked up in the FileMap, and the rest become plain text and are listed as
 * unlinked. It then gives each <hN> heading an id from HeadingSlug of its TextOf text, unique
 * within the page. PageDocument, SectionDocument and IndexDocument wrap the results in whole
 * documents sharing one foot.
 */
#include "manual_pages.h"

#include <cstdint>
#include <optional>

namespace corvex::manual {

namespace {

// Encodes as UTF-8; e.g. 0xE9 is under 0x800, so it becomes 0xC0|(0xE9>>6) = 0xC3 followed by
// 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The code point that starts at `text[i]`, and how many bytes it takes; a
// byte that starts no valid sequence stands for itself (cmark-gfm was told
// to validate, so none should come).
std::uint32_t NextCodePoint(std::string_view text, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[i + k]); };
  const std::uint8_t lead = byte(0);
  std::size_t need = 0;
  std::uint32_t code = lead;
  // The lead byte gives the count of continuation bytes and its payload bits: for C3 A9, need is 1
  // and code 0x03, then (0x03<<6)|0x29 = 0xE9 with length 2. A stray continuation byte (0x80 to
  // 0xBF) falls through with need 0 and stands for itself.
  if (lead >= 0xF0 && lead < 0xF8) {
    need = 3;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    need = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    need = 1;
    code = lead & 0x1F;
  }
  // A sequence that would run past the end, or a lead of 0xF8 or above, is taken as the one byte
  // alone.
  if (lead >= 0xF8 || i + need >= text.size()) {
    length = 1;
    return lead;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    // A byte that is not 10xxxxxx ends the try and only the lead is consumed, so the following
    // bytes are read afresh.
    if ((byte(k) & 0xC0) != 0x80) {
      length = 1;
      return lead;
    }
    code = (code << 6) | (byte(k) & 0x3F);
  }
  length = need + 1;
  return code;
}

// Kept in an anchor, as GitHub keeps them: letters and digits of any
// script, "-", "_" and the space (which becomes "-"). Left out: ASCII
// punctuation and controls, Latin-1's signs, and the blocks of punctuation,
// arrows, mathematical and other symbols, box drawing and shapes.
bool KeptInSlug(std::uint32_t code) {
  if (code < 0x80) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '-' || code == '_' || code == ' ';
  }
  // Of 0x80 to 0xBF only the nine listed code points are kept; 0xD7 and 0xF7 are the two dropped
  // from the range above it.
  if (code < 0xC0)
    return code == 0xAA || code == 0xB2 || code == 0xB3 || code == 0xB5 || code == 0xB9 ||
           code == 0xBA || (code >= 0xBC && code <= 0xBE);
  if (code == 0xD7 || code == 0xF7) return false;
  if (code >= 0x2000 && code <= 0x2BFF) return false;    // punctuation .. arrows, shapes
  if (code >= 0x3000 && code <= 0x303F) return false;    // CJK punctuation
  if (code >= 0xFE30 && code <= 0xFE4F) return false;    // compatibility forms
  if (code >= 0xFF00 && code <= 0xFF0F) return false;    // full-width punctuation
  if (code >= 0x1F000 && code <= 0x1FAFF) return false;  // emoji and pictographs
  // Anything outside the listed blocks is kept, whatever script it belongs to.
  return true;
}

std::uint32_t LowerCase(std::uint32_t code) {
  // Only ASCII and Latin-1 capitals (0xC0 to 0xDE, less 0xD7) are lowered, each by a fixed offset;
  // capitals of other scripts pass unchanged into the slug.
  if (code >= 'A' && code <= 'Z') return code + ('a' - 'A');
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 0x20;
  return code;
}

// Scans to the first colon; any character outside the scheme set before it means no scheme, so
// "a/b:c" and "./x" are paths while "http:" and "C:" have schemes.
bool HasScheme(std::string_view href) {
  // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (href.empty() || !alpha(href[0])) return false;
  for (std::size_t i = 1; i < href.size(); ++i) {
    const char c = href[i];
    if (c == ':') return true;
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// The value of the attribute `name` in the tag `tag` ("<a href=\"x\">"),
// as written (still escaped); nothing when the tag has none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  // Matching the key with its leading space keeps "href" from matching inside "data-href"; a value
  // in single quotes or without quotes is not found.
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + key.size();
  const std::size_t end = tag.find('"', start);
  if (end == std::string_view::npos) return std::nullopt;
  // The view points into tag itself, which RewriteLinks relies on to find the value's offset.
  return tag.substr(start, end - start);
}

// Where a link of the document `source` leads in the manual: the same
// address (a scheme, or within the page), the page or file that stands for
// the document it names, or nothing (out of the manual).
struct Target {
  // keep: the link stays a link with href as its address; otherwise it becomes text and resolved
  // names what it pointed to.
  bool keep = false;
  std::string href;      // the new address, escaped
  std::string resolved;  // the path in the sources, for the list of unlinked ones
};

Target Retarget(std::string_view escaped_href, std::string_view source, const FileMap& files) {
  Target target;
  const std::string href = TextOf(escaped_href);
  // The address is unescaped first; empty, in-page and scheme addresses are kept exactly as
  // written.
  if (href.empty() || href[0] == '#' || HasScheme(href)) {
    target.keep = true;
    target.href = std::string(escaped_href);
    return target;
  }
  const std::size_t cut = href.find_first_of("?#");
  const std::string path = href.substr(0, cut);
  // Only a #fragment is carried over; a ?query is dropped.
  const std::string fragment = cut != std::string::npos && href[cut] == '#' ? href.substr(cut) : "";
  target.resolved = ResolvePath(source, path);
  if (target.resolved.empty()) {
    // An absolute path, or one climbing above the sources' root, is listed by its unescaped
    // address.
    target.resolved = href;
    return target;
  }
  const auto found = files.find(target.resolved);
  if (found == files.end()) return target;
  target.keep = true;
  // E.g. from "docs/guide.md", "../README.md#build" resolves to "README.md"; if the map names it
  // "readme.html", the new address is "readme.html#build".
  target.href = EscapeHtml(found->second + fragment);
  return target;
}

// The links and pictures of a fragment, each led to its page, kept as it
// is, or made plain text (a link's content stays, a picture's alt text).
std::string RewriteLinks(std::string_view html, std::string_view source, const FileMap& files,
                         std::vector<std::string>& unlinked) {
  std::string out;
  out.reserve(html.size());
  bool drop_close = false;  // the open tag of this link was left out
  std::size_t i = 0;
  while (i < html.size()) {
    // Text is copied up to each <, and each tag from < to the next > is looked at whole; an
    // unclosed < copies the rest unchanged.
    const std::size_t lt = html.find('<', i);
    if (lt == std::string_view::npos) {
      out.append(html.substr(i));
      break;
    }
    out.append(html.substr(i, lt - i));
    const std::size_t gt = html.find('>', lt);
    if (gt == std::string_view::npos) {
      out.append(html.substr(lt));
      break;
    }
    const std::string_view tag = html.substr(lt, gt - lt + 1);
    i = gt + 1;
    // Only lowercase "<a " and "<img " followed by a space can carry an address; every other tag
    // is copied as it is.
    const bool link = tag.starts_with("<a ");
    const bool picture = tag.starts_with("<img ");
    if (tag == "</a>" && drop_close) {
      drop_close = false;
      continue;
    }
    if (!link && !picture) {
      out.append(tag);
      continue;
    }
    const std::string_view attribute = link ? "href" : "src";
    const std::optional<std::string_view> address = Attribute(tag, attribute);
    if (!address) {
      out.append(tag);
      continue;
    }
    const Target target = Retarget(*address, source, files);
    if (target.keep) {
      // The value's offset within the tag lets only its bytes be replaced, leaving the other
      // attributes as written.
      const std::size_t start = static_cast<std::size_t>(address->data() - tag.data());
      out.append(tag.substr(0, start));
      out.append(target.href);
      out.append(tag.substr(start + address->size()));
      continue;
    }
    unlinked.push_back(target.resolved);
    // A dropped link loses its open tag now and its next </a> later, so its content stays as text;
    // a picture is replaced by its alt text, still escaped as it was in the attribute.
    if (link) {
      drop_close = true;
    } else {
      out.append(Attribute(tag, "alt").value_or(std::string_view{}));
    }
  }
  return out;
}

}  // namespace

// E.g. "Serial Port (COM)": letters lowered, each space a "-", brackets dropped, giving
// "serial-port-com"; two spaces in a row give two dashes.
std::string HeadingSlug(std::string_view text) {
  std::string slug;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 1;
    const std::uint32_t code = NextCodePoint(text, i, length);
    i += length;
    if (!KeptInSlug(code)) continue;
    if (code == ' ') {
      slug.push_back('-');
    } else {
      AppendUtf8(slug, LowerCase(code));
    }
  }
  return slug;
}

// Drops tags and decodes the five named entities and numeric ones; an unknown or over-long entity
// stays as written, and an unclosed < ends the text.
std::string TextOf(std::string_view html) {
  std::string text;
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t gt = html.find('>', i);
      if (gt == std::string_view::npos) break;
      i = gt + 1;
      continue;
    }
    if (c == '&') {
      const std::size_t semicolon = html.find(';', i);
      // At most nine characters may lie between & and ;, so a stray & does not reach a far
      // semicolon.
      if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        const std::string_view entity = html.substr(i + 1, semicolon - i - 1);
        std::optional<std::uint32_t> code;
        if (entity == "amp") code = '&';
        if (entity == "lt") code = '<';
        if (entity == "gt") code = '>';
        if (entity == "quot") code = '"';
        if (entity == "apos") code = '\'';
        if (entity.size() > 1 && entity[0] == '#') {
          const bool hex = entity[1] == 'x' || entity[1] == 'X';
          std::uint32_t value = 0;
          bool digits = entity.size() > (hex ? 2u : 1u);
          for (std::size_t k = hex ? 2 : 1; k < entity.size() && digits; ++k) {
            const char d = entity[k];
            int digit = -1;
            if (d >= '0' && d <= '9') digit = d - '0';
            if (hex && d >= 'a' && d <= 'f') digit = d - 'a' + 10;
            if (hex && d >= 'A' && d <= 'F') digit = d - 'A' + 10;
            // Digits stop being taken once the value passes 0x10FFFF, before it can grow further,
            // so "&#1114112;" gets no code and is kept as written.
            if (digit < 0 || value > 0x10FFFF) {
              digits = false;
            } else {
              value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            }
          }
          if (digits && value <= 0x10FFFF) code = value;
        }
        if (code) {
          AppendUtf8(text, *code);
          i = semicolon + 1;
          continue;
        }
      }
    }
    text.push_back(c);
    ++i;
  }
  return text;
}

// Escapes the four characters that matter in text and in double-quoted attribute values, the only
// places this file puts its output; the apostrophe is left.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Joins href to from's folder and walks the parts: "." and empty ones are dropped, ".." removes
// the last one kept. From "docs/a/b.md", "../c.md" gives "docs/c.md"; from "b.md" it climbs past
// the root and gives empty, as an absolute href does.
std::string ResolvePath(std::string_view from, std::string_view href) {
  if (href.empty() || href[0] == '/') return {};
  std::vector<std::string> parts;
  const std::size_t slash = from.rfind('/');
  std::string joined = slash == std::string_view::npos
                           ? std::string(href)
                           : std::string(from.substr(0, slash + 1)) + std::string(href);
  std::size_t start = 0;
  // The <= lets the last part be taken even when no slash follows it.
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string path;
  for (const std::string& part : parts) {
    if (!path.empty()) path.push_back('/');
    path += part;
  }
  return path;
}

Page RenderPage(std::string_view fragment, std::string_view source, const FileMap& files) {
  Page page;
  const std::string linked = RewriteLinks(fragment, source, files, page.unlinked);
  // The headings: cmark-gfm writes them as "<hN>" without attributes.
  std::map<std::string, int, std::less<>> taken;
  std::size_t i = 0;
  while (i < linked.size()) {
    // Only "<h" with a digit 1 to 6 directly before ">" is a heading; "<hr>" and "<h2 id=...>" are
    // copied through and the scan resumes after the "<h".
    const std::size_t at = linked.find("<h", i);
    if (at == std::string::npos || at + 3 >= linked.size()) {
      page.body.append(linked, i);
      break;
    }
    const char level = linked[at + 2];
    if (level < '1' || level > '6' || linked[at + 3] != '>') {
      page.body.append(linked, i, at + 2 - i);
      i = at + 2;
      continue;
    }
    const std::string close = std::string("</h") + level + ">";
    const std::size_t end = linked.find(close, at + 4);
    // A heading with no closing tag ends the scan, and the rest is copied unchanged.
    if (end == std::string::npos) {
      page.body.append(linked, i);
      break;
    }
    const std::string inner = linked.substr(at + 4, end - at - 4);
    const std::string title = TextOf(inner);
    // As GitHub: a repeated heading's anchor gets "-1", "-2", ...
    const std::string base = HeadingSlug(title);
    // taken counts repeats per base, and the loop also steps past an id an earlier heading already
    // holds: after "Setup 1" and "Setup", a second "Setup" tries setup-1, finds it taken and
    // becomes setup-2.
    std::string id = base;
    while (taken.contains(id)) id = base + "-" + std::to_string(++taken[base]);
    taken.emplace(id, 0);
    page.body.append(linked, i, at - i);
    page.body += std::string("<h") + level + " id=\"" + EscapeHtml(id) + "\">" + inner + close;
    // Only the first level-1 heading gives the title and each level-2 heading is a section for the
    // index. A heading of only symbols slugs to empty: the first gets id "" and is left out of
    // headings, a repeat gets "-1".
    if (level == '1' && page.title.empty()) page.title = title;
    if (level == '2') page.sections.push_back({id, title});
    if (!id.empty()) page.headings.push_back({id, title});
    i = end + close.size();
  }
  return page;
}

namespace {

// The stylesheet is linked by a bare relative name, so this head suits files at the folder's top
// only; SectionDocument writes its own with "../../".
std::string DocumentHead(std::string_view title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         EscapeHtml(title) + "</title>\n<link rel=\"stylesheet\" href=\"" + kStylesheet +
         "\">\n</head>\n<body>\n";
}

std::string DocumentFoot(std::string_view version) {
  return "<footer>Velmora Corvex " + EscapeHtml(version) + "</footer>\n</body>\n</html>\n";
}

}  // namespace

std::string PageDocument(const Page& page, std::string_view version) {
  std::string html = DocumentHead(page.title + " - Velmora Corvex manual");
  html += std::string("<nav><a href=\"") + kIndex + "\">Velmora Corvex manual</a></nav>\n<main>\n";
  html += page.body;
  html += "</main>\n";
  html += DocumentFoot(version);
  return html;
}

std::string SectionPageName(std::string_view page, std::string_view id) {
  // A file name holds 255 bytes: room for ".html" and to spare. The ids are
  // headings' slugs (letters, digits, "-" and "_"), so any other byte means
  // an id this function was not made for.
  constexpr std::size_t kLongestId = 200;
  // E.g. "usage.html" and "serial-port" give kSectionsFolder + "/usage/serial-port.html".
  // Rejecting "." and separators in the id and "/" in the page keeps every such file exactly two
  // folders down, which SectionDocument's "../../" depends on; empty means no file.
  if (id.empty() || id.size() > kLongestId) return {};
  for (const char c : id) {
    if (c == '/' || c == '.' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return {};
  }
  std::string_view stem = page;
  if (stem.ends_with(".html")) stem.remove_suffix(5);
  if (stem.empty() || stem.find('/') != std::string_view::npos) return {};
  return std::string(kSectionsFolder) + "/" + std::string(stem) + "/" + std::string(id) + ".html";
}

std::string SectionDocument(std::string_view page, const Section& heading,
                            std::string_view version) {
  // The file is two folders down (sections/STEM/): the page is up beside the
  // stylesheet.
  const std::string target = EscapeHtml("../../" + std::string(page) + "#" + heading.id);
  // The refresh content "0; url=..." has the form RefreshAddress in link_check.cpp reads; the
  // visible link serves a browser that does not follow the refresh.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"refresh\" content=\"0; url=" +
      target + "\">\n<title>" + EscapeHtml(heading.title) +
      " - Velmora Corvex manual</title>\n<link rel=\"stylesheet\" href=\"../../" + kStylesheet +
      "\">\n</head>\n<body>\n<main>\n<p><a href=\"" + target + "\">" + EscapeHtml(heading.title) +
      "</a></p>\n</main>\n";
  html += DocumentFoot(version);
  return html;
}

// Each page is one item, with a nested list of its level-2 sections linking file#id when it has
// any.
std::string IndexDocument(const std::vector<IndexEntry>& entries, std::string_view version) {
  std::string html = DocumentHead("Velmora Corvex manual");
  html +=
      "<main>\n<h1 id=\"velmora-corvex-manual\">Velmora Corvex manual</h1>\n"
      "<p>The desktop program <code>corvex</code>, the command line <code>corvex-cli</code>, the "
      "station service <code>corvexd</code> and the encoder simulator "
      "<code>corvex-encoder-sim</code>. In the window, F1 opens the part of this manual that "
      "describes the tab or dialog in use, and Help &gt; Keyboard Shortcuts lists every key.</p>\n"
      "<ul class=\"contents\">\n";
  for (const IndexEntry& entry : entries) {
    html += "<li><a href=\"" + EscapeHtml(entry.file) + "\">" + EscapeHtml(entry.caption) + "</a>";
    if (!entry.sections.empty()) {
      html += "\n<ul>\n";
      for (const Section& section : entry.sections) {
        html += "<li><a href=\"" + EscapeHtml(entry.file + "#" + section.id) + "\">" +
                EscapeHtml(section.title) + "</a></li>\n";
      }
      html += "</ul>\n";
    }
    html += "</li>\n";
  }
  html += "</ul>\n</main>\n";
  html += DocumentFoot(version);
  return html;
}

}  // namespace corvex::manual
