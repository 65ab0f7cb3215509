#pragma once
// The manual the window's Help menu opens: the operators' Markdown documents
// (docs/, the README, the simulator's README) as HTML pages in one folder,
// with an index page and a stylesheet of the project's own.
//
// cmark-gfm turns each document into an HTML fragment; this part makes a
// page of it:
// - every heading gets the id GitHub gives it ("## Across the network" is
//   #across-the-network), so the documents' links to sections keep working;
// - a link or picture that names another document of the manual
//   ("station.md#tokens", "docs/cli.md", "../README.md") names its page
//   ("station.html#tokens"); one to a file of the sources that is not in the
//   manual (bench/README.md, LICENSE) keeps its text without the link, so
//   that no page of an installed manual points into a source tree it does
//   not have; addresses with a scheme (https:, mailto:) and links within the
//   page are kept as they are;
// - the page gets its title, the stylesheet and a way back to the index.
// Nothing here reads or writes files: main.cpp does.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::manual {

// The anchor GitHub gives a heading whose text is `text` (entities decoded,
// tags dropped): lower case, spaces as hyphens, punctuation and symbols
// left out, letters (accented ones too), digits, "-" and "_" kept. Letters
// beyond Latin-1 keep their case.
std::string HeadingSlug(std::string_view text);

// The text of an HTML fragment as a reader sees it: tags dropped, the
// entities cmark-gfm writes (&amp; &lt; &gt; &quot; &#39; and numeric ones)
// decoded.
std::string TextOf(std::string_view html);

// `text` with & < > " escaped, for an element's text or an attribute.
std::string EscapeHtml(std::string_view text);

// The path `href` names, seen from the document `from` (both relative to
// the top of the sources, "/" separated): "docs/station.md" and
// "../bench/README.md" give "bench/README.md". Empty when the path leaves
// the top of the sources.
std::string ResolvePath(std::string_view from, std::string_view href);

// Which file of the manual each document or picture of the sources became:
// "docs/station.md" -> "station.html", "docs/screenshot-basic.png" ->
// "screenshot-basic.png".
using FileMap = std::map<std::string, std::string, std::less<>>;

struct Section {
  std::string id;
  std::string title;  // text, not HTML
};

struct Page {
  std::string title;              // the text of the first level-1 heading
  std::string body;               // the fragment with ids and rewritten links
  std::vector<Section> sections;  // the level-2 headings, in order
  std::vector<Section> headings;  // every heading with an id, in order
  // The links of the sources that lead out of the manual and were kept as
  // text, by their resolved path.
  std::vector<std::string> unlinked;
};

// One document's fragment, as cmark-gfm wrote it, made into a page's body.
// `source` is the document's path in the sources.
Page RenderPage(std::string_view fragment, std::string_view source, const FileMap& files);

// The whole HTML document of a page: `page.body` under the title, the
// stylesheet and a link back to the index.
std::string PageDocument(const Page& page, std::string_view version);

struct IndexEntry {
  std::string file;     // "station.html"
  std::string caption;  // what the index calls the page
  std::vector<Section> sections;
};

// The index page: every page with its sections.
std::string IndexDocument(const std::vector<IndexEntry>& entries, std::string_view version);

// The file of the manual's folder that leads to the heading `id` of `page`
// ("window.html", "basic" -> "sections/window/basic.html"). A desktop's
// opener may drop the "#basic" of a file's address (xdg-open does without a
// desktop environment), so the window hands over this file's address: it
// carries the anchor inside. Empty for an id that makes no file name (empty,
// or longer than a file name may be); the window then names the page and
// anchor themselves.
std::string SectionPageName(std::string_view page, std::string_view id);

// That file's HTML document: a refresh at once to the page at the heading
// (no script), and a link there for a browser that does not follow it.
std::string SectionDocument(std::string_view page, const Section& heading,
                            std::string_view version);

// The stylesheet's file name beside the pages, and the index's.
inline constexpr char kStylesheet[] = "manual.css";
inline constexpr char kIndex[] = "index.html";
// The folder of the files that lead to the headings.
inline constexpr char kSectionsFolder[] = "sections";

}  // namespace corvex::manual
