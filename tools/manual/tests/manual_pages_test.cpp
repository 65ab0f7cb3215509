// The manual's pages from cmark-gfm's fragments: the anchors GitHub gives
// headings (the documents link to sections by them), where each link of a
// document leads in the manual, and the pages and index around them.

#include "manual_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace corvex::manual {
namespace {

struct SlugCase {
  const char* text;
  const char* slug;
};

// Headings of the documents as cmark-gfm leaves their text, and the anchors
// that GitHub shows for them (and that the documents' links use).
TEST(HeadingSlugTest, AsGitHubNamesTheAnchors) {
  const SlugCase cases[] = {
      {"Across the network", "across-the-network"},
      {"Finding the encoder: find", "finding-the-encoder-find"},
      {"Across the network: --port corvex://HOST:PORT, --token-file, --ca-file",
       "across-the-network---port-corvexhostport---token-file---ca-file"},
      {"Text rules (--rules FILE)", "text-rules---rules-file"},
      {"The RadioText feed: live \"now playing\" from the playout system",
       "the-radiotext-feed-live-now-playing-from-the-playout-system"},
      {"Scrolling the text through a PS page (--ps-page P), and why not to",
       "scrolling-the-text-through-a-ps-page---ps-page-p-and-why-not-to"},
      // An em dash and typographic quotes go, the blanks around them stay.
      {"Velmora Corvex \u2014 a map for newcomers", "velmora-corvex--a-map-for-newcomers"},
      {"\u201cQuoted\u201d \u2192 arrow", "quoted--arrow"},
      // Accented letters are letters: kept, in lower case.
      {"Caf\u00e9 \u00c4rger \u00dcber", "caf\u00e9-\u00e4rger-\u00fcber"},
      {"snake_case and 50% & more!", "snake_case-and-50--more"},
      {"Events: a command of yours", "events-a-command-of-yours"},
      {"Exit codes", "exit-codes"},
      {"", ""},
  };
  for (const SlugCase& c : cases) EXPECT_EQ(HeadingSlug(c.text), c.slug) << c.text;
}

TEST(TextOfTest, DropsTagsAndDecodesEntities) {
  EXPECT_EQ(TextOf("<code>a &amp; b</code> &lt;x&gt; &quot;q&quot; &#39;s &#x263A; &#233;"),
            "a & b <x> \"q\" 's \u263a \u00e9");
  // Not an entity: the ampersand stays.
  EXPECT_EQ(TextOf("AT&T &nosuch; & done"), "AT&T &nosuch; & done");
}

TEST(EscapeHtmlTest, EscapesWhatHtmlGivesMeaning) {
  EXPECT_EQ(EscapeHtml("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;'");
}

struct ResolveCase {
  const char* from;
  const char* href;
  const char* path;
};

TEST(ResolvePathTest, SeenFromTheDocument) {
  const ResolveCase cases[] = {
      {"docs/station.md", "network.md", "docs/network.md"},
      {"docs/station.md", "../bench/README.md", "bench/README.md"},
      {"README.md", "docs/cli.md", "docs/cli.md"},
      {"README.md", "tools/encoder-sim/README.md", "tools/encoder-sim/README.md"},
      {"docs/a.md", "./b/../c.md", "docs/c.md"},
      {"tools/encoder-sim/README.md", "../../docs/cli.md", "docs/cli.md"},
      // Out of the sources, or absolute: nothing.
      {"README.md", "../outside.md", ""},
      {"docs/a.md", "../../x.md", ""},
      {"docs/a.md", "/etc/passwd", ""},
      {"docs/a.md", "", ""},
  };
  for (const ResolveCase& c : cases) {
    EXPECT_EQ(ResolvePath(c.from, c.href), c.path) << c.from << " + " << c.href;
  }
}

// A document of docs/ with a link of every kind, two headings alike, and a
// picture in the manual and one that is not.
constexpr char kStationFragment[] =
    "<h1>The station service</h1>\n"
    "<p>See <a href=\"cli.md#exit-codes\">exit codes</a>, <a href=\"../bench/README.md\">the "
    "bench</a>, <a href=\"https://example.org/a?b=1&amp;c=2\">the site</a>, <a "
    "href=\"#tokens\">below</a>, <a href=\"mailto:ops@example.org\">mail</a> and <a "
    "href=\"../LICENSE\" title=\"GPL\">the <code>LICENSE</code></a>; <a "
    "href=\"station.md#roles--rights\">here</a>.</p>\n"
    "<p><img src=\"screenshot-basic.png\" alt=\"The Basic tab\" /> <img src=\"missing.png\" "
    "alt=\"Gone\" /></p>\n"
    "<pre><code>&lt;a href=&quot;x.md&quot;&gt;not a link&lt;/a&gt;\n</code></pre>\n"
    "<h2>Tokens</h2>\n"
    "<p>One.</p>\n"
    "<h2>Tokens</h2>\n"
    "<hr />\n"
    "<h3>Roles &amp; rights</h3>\n";

TEST(RenderPageTest, LinksLeadToPagesOrBecomeText) {
  const FileMap files{{"docs/station.md", "station.html"},
                      {"docs/cli.md", "cli.html"},
                      {"docs/screenshot-basic.png", "screenshot-basic.png"}};
  const Page page = RenderPage(kStationFragment, "docs/station.md", files);
  EXPECT_EQ(page.title, "The station service");
  const std::string& body = page.body;
  const char* expected[] = {
      "<h1 id=\"the-station-service\">The station service</h1>",
      "<a href=\"cli.html#exit-codes\">exit codes</a>",
      ", the bench, ",  // out of the manual: the text without the link
      "<a href=\"https://example.org/a?b=1&amp;c=2\">the site</a>",
      "<a href=\"#tokens\">below</a>",
      "<a href=\"mailto:ops@example.org\">mail</a>",
      " and the <code>LICENSE</code>; ",
      "<a href=\"station.html#roles--rights\">here</a>",
      "<img src=\"screenshot-basic.png\" alt=\"The Basic tab\" />",
      "</p>\n<p><img src=\"screenshot-basic.png\" alt=\"The Basic tab\" /> Gone</p>",
      "&lt;a href=&quot;x.md&quot;&gt;not a link&lt;/a&gt;",
      "<h2 id=\"tokens\">Tokens</h2>\n<p>One.</p>\n<h2 id=\"tokens-1\">Tokens</h2>\n<hr />",
      "<h3 id=\"roles--rights\">Roles &amp; rights</h3>",
  };
  for (const char* part : expected) EXPECT_NE(body.find(part), std::string::npos) << part;
  // Every link left open is closed, and no closing tag is left over.
  std::size_t opened = 0;
  std::size_t closed = 0;
  for (std::size_t at = body.find("<a "); at != std::string::npos; at = body.find("<a ", at + 1)) {
    ++opened;
  }
  for (std::size_t at = body.find("</a>"); at != std::string::npos;
       at = body.find("</a>", at + 1)) {
    ++closed;
  }
  EXPECT_EQ(opened, 5u);
  EXPECT_EQ(closed, opened);
  EXPECT_EQ(page.unlinked,
            (std::vector<std::string>{"bench/README.md", "LICENSE", "docs/missing.png"}));
  ASSERT_EQ(page.sections.size(), 2u);
  EXPECT_EQ(page.sections[0].id, "tokens");
  EXPECT_EQ(page.sections[1].id, "tokens-1");
  EXPECT_EQ(page.sections[1].title, "Tokens");
  // Every heading, each level, for the files that lead to them.
  std::vector<std::string> ids;
  for (const Section& heading : page.headings) ids.push_back(heading.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"the-station-service", "tokens", "tokens-1",
                                           "roles--rights"}));
  EXPECT_EQ(page.headings.back().title, "Roles & rights");
}

// The README sits at the top of the sources: its links into docs/ lead to
// the pages beside it in the manual's one folder.
TEST(RenderPageTest, TheReadmeLinksIntoDocs) {
  const FileMap files{{"README.md", "overview.html"},
                      {"docs/cli.md", "cli.html"},
                      {"tools/encoder-sim/README.md", "encoder-sim.html"}};
  const Page page = RenderPage(
      "<h1>Velmora Corvex</h1>\n<p><a href=\"docs/cli.md\">cli</a> <a "
      "href=\"tools/encoder-sim/README.md#options\">sim</a> <a "
      "href=\"docs/architecture.md\">map</a>"
      "</p>\n",
      "README.md", files);
  EXPECT_NE(page.body.find("<a href=\"cli.html\">cli</a>"), std::string::npos);
  EXPECT_NE(page.body.find("<a href=\"encoder-sim.html#options\">sim</a>"), std::string::npos);
  EXPECT_NE(page.body.find(" map</p>"), std::string::npos);
  EXPECT_EQ(page.unlinked, std::vector<std::string>{"docs/architecture.md"});
}

struct SectionNameCase {
  const char* page;
  std::string id;
  std::string name;  // empty: no file
};

TEST(SectionPageNameTest, OneFilePerHeadingOrNone) {
  const SectionNameCase cases[] = {
      {"window.html", "basic", "sections/window/basic.html"},
      {"encoder-sim.html", "options", "sections/encoder-sim/options.html"},
      {"station.html", "caf\u00e9-\u00e4rger", "sections/station/caf\u00e9-\u00e4rger.html"},
      {"window.html", "", ""},
      // Room in a file name (255 bytes) for the longest id kept.
      {"window.html", std::string(200, 'a'), "sections/window/" + std::string(200, 'a') + ".html"},
      {"window.html", std::string(201, 'a'), ""},
      {"window.html", "../../etc", ""},
      {"window.html", "a/b", ""},
      {"sub/window.html", "basic", ""},
      {".html", "basic", ""},
  };
  for (const SectionNameCase& c : cases) {
    EXPECT_EQ(SectionPageName(c.page, c.id), c.name) << c.page << " " << c.id;
  }
}

// Sent on at once, without a script, to the page's heading; a link there
// besides; the stylesheet two folders up, as the page is.
TEST(DocumentTest, SectionFileLeadsToItsHeading) {
  const std::string html =
      SectionDocument("station.html", {"roles--rights", "Roles & <rights>"}, "1.0.8");
  for (const char* part :
       {"<meta http-equiv=\"refresh\" content=\"0; url=../../station.html#roles--rights\">",
        "<a href=\"../../station.html#roles--rights\">Roles &amp; &lt;rights&gt;</a>",
        "<link rel=\"stylesheet\" href=\"../../manual.css\">",
        "<title>Roles &amp; &lt;rights&gt; - Velmora Corvex manual</title>",
        "<meta charset=\"utf-8\">", "Velmora Corvex 1.0.8"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST(DocumentTest, PageAndIndexCarryTheirParts) {
  Page page;
  page.title = "Fleets & sites";
  page.body = "<h1 id=\"fleets--sites\">Fleets &amp; sites</h1>\n";
  const std::string html = PageDocument(page, "1.0.8");
  for (const char* part : {"<!DOCTYPE html>", "<meta charset=\"utf-8\">",
                           "<title>Fleets &amp; sites - Velmora Corvex manual</title>",
                           "<link rel=\"stylesheet\" href=\"manual.css\">",
                           "<a href=\"index.html\">", page.body.c_str(), "Velmora Corvex 1.0.8"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }

  const std::string index =
      IndexDocument({{"window.html", "The window", {{"basic", "Basic"}, {"psn", "PSN"}}},
                     {"fleet.html", "Fleets <all>", {}}},
                    "1.0.8");
  for (const char* part :
       {"<a href=\"window.html\">The window</a>", "<a href=\"window.html#basic\">Basic</a>",
        "<a href=\"window.html#psn\">PSN</a>", "<a href=\"fleet.html\">Fleets &lt;all&gt;</a>",
        "<link rel=\"stylesheet\" href=\"manual.css\">"}) {
    EXPECT_NE(index.find(part), std::string::npos) << part;
  }
  EXPECT_LT(index.find("window.html#psn"), index.find("fleet.html"));
}

}  // namespace
}  // namespace corvex::manual
