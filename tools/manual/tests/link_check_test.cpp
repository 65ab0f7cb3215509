// The check of a manual's folder finds each kind of broken link, so that
// its clean verdict on the real manual (docs/CMakeLists.txt runs it on the
// build tree's and on an installed one) means something.

#include "link_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace corvex::manual {
namespace {

namespace fs = std::filesystem;

// A small manual: an index, a page with an anchor, one in a folder with a
// blank in its name, a picture, and the page each broken case rewrites.
class ManualFolder {
 public:
  // Builds a manual in which every link resolves: each page is reached from index.html and each
  // anchor exists. The whole-folder test then expects no fault, and each broken case changes
  // exactly one file of it.
  ManualFolder() {
    std::random_device seed;
    // A number from std::random_device names the folder, so each ManualFolder, one per broken case
    // included, normally gets its own tree rather than files left by another.
    path_ = fs::temp_directory_path() / ("corvex-manual-check-" + std::to_string(seed()));
    fs::create_directories(path_);
    Write("index.html",
          "<html><head><link rel=\"stylesheet\" href=\"manual.css\"></head><body>"
          "<a href=\"a.html\">A</a> <a href=\"a.html#part\">part</a> "
          "<a href=\"sub/b%20c.html\">b</a> <a href=\"case.html\">case</a> "
          "<a href=\"https://example.org/\">out</a></body></html>");
    // For this page to pass, the checker has to read "%20" as the blank in "b c.html" and "&amp;"
    // as the "&" of the name written there.
    Write("a.html",
          "<h1 id=\"a\">A</h1><p><img src=\"pic.png\" alt=\"p\" /> <a href=\"#a\">top</a> "
          "<a href=\"index.html\">index</a> <a href=\"sub/b%20c.html#x&amp;y\">b</a></p>"
          "<h2 id=\"part\">Part</h2>");
    // The anchor is given by a name attribute, not an id, and the whole-manual test expects it to
    // count as the link's target.
    Write("sub/b c.html", "<a name=\"x&amp;y\"></a><a href=\"../a.html\">back</a>");
    // A way in to a heading: no link reaches it, and it sends the reader on.
    Write("sections/a/part.html",
          "<html><head><meta http-equiv=\"refresh\" content=\"0; url=../../a.html#part\">"
          "</head><body><a href=\"../../a.html#part\">Part</a></body></html>");
    // index.html links here, so the page is reached. A case that rewrites it brings in only its
    // own fault.
    Write("case.html", "<p>Each case below writes this page anew.</p>");
    Write("manual.css", "body {}");
    Write("pic.png", "png");
  }
  // The error_code overload of remove_all reports a failure in `ignored` instead of throwing from
  // the destructor.
  ~ManualFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // Creates the parent folders first, so names such as "sub/b c.html" or "sections/a/part.html"
  // can be written. Binary mode writes the text byte for byte, and an existing file is replaced.
  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Each fault becomes its own failure, with its page and reason, so one run shows all of them.
TEST(LinkCheckTest, AWholeManualHasNoFault) {
  const ManualFolder folder;
  const std::vector<LinkFault> faults = CheckManualFolder(folder.path());
  for (const LinkFault& fault : faults) ADD_FAILURE() << fault.page << ": " << fault.reason;
}

struct BrokenCase {
  const char* name;
  const char* file;
  const char* text;
  // The expected text is searched for inside the reason, so the wording around it may change.
  const char* reason;  // a part of the one fault's reason
};

TEST(LinkCheckTest, EachBrokenLinkIsNamed) {
  // In "refresh to a missing page", "../a.html" is read from sections/a/ and names
  // sections/a.html, which does not exist. The page itself is "../../a.html".
  const BrokenCase cases[] = {
      {"missing page", "case.html", "<a href=\"index.html\">i</a><a href=\"gone.html\">g</a>",
       "no such file"},
      {"missing anchor", "case.html", "<a href=\"index.html#nowhere\">i</a>",
       "no element with id \"nowhere\" in index.html"},
      {"missing anchor in the page", "case.html",
       "<a href=\"index.html\">i</a><a href=\"#top\">t</a>",
       "no element with id \"top\" in the page"},
      {"stylesheet from the network", "case.html",
       "<link rel=\"stylesheet\" href=\"https://cdn.example.org/x.css\"><a "
       "href=\"index.html\">i</a>",
       "loads from outside"},
      {"picture from the network", "case.html",
       "<img src=\"//cdn.example.org/x.png\" alt=\"\"><a href=\"index.html\">i</a>",
       "loads from outside"},
      {"script from the network", "case.html",
       "<script src=\"http://example.org/x.js\"></script><a href=\"index.html\">i</a>",
       "loads from outside"},
      {"out of the folder", "case.html",
       "<img src=\"../pic.png\" alt=\"\"><a href=\"index.html\">i</a>", "leads out of"},
      {"absolute path", "case.html", "<a href=\"/usr/share/doc/x.html\">x</a>", "leads out of"},
      {"page no link reaches", "orphan.html", "<p>alone</p>", "not reached from index.html"},
      {"anchor into a picture", "case.html",
       "<a href=\"pic.png#x\">p</a><a href=\"index.html\">i</a>", "no page"},
      {"refresh to a missing anchor", "sections/a/part.html",
       "<meta http-equiv=\"Refresh\" content=\"0;URL='../../a.html#gone'\">",
       "no element with id \"gone\" in a.html"},
      {"refresh to a missing page", "sections/a/part.html",
       "<meta http-equiv=\"refresh\" content=\"0; url=../a.html#part\">", "no such file"},
      {"refresh without an address", "sections/a/part.html",
       "<meta http-equiv=\"refresh\" content=\"5\">", "an empty address"},
      {"refresh out of the manual", "sections/a/part.html",
       "<meta http-equiv=\"refresh\" content=\"0; url=https://example.org/\">",
       "loads from outside"},
  };
  // A fresh folder for each case keeps one case's file out of the next.
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ManualFolder folder;
    folder.Write(c.file, c.text);
    const std::vector<LinkFault> faults = CheckManualFolder(folder.path());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].reason.find(c.reason), std::string::npos) << faults[0].reason;
    // The page is named relative to the folder, as written. "orphan.html" is a new file that no
    // link reaches.
    EXPECT_EQ(faults[0].page, c.file);
  }
}

TEST(LinkCheckTest, AFolderWithoutIndexIsAFault) {
  const ManualFolder folder;
  fs::remove(folder.path() / "index.html");
  const std::vector<LinkFault> faults = CheckManualFolder(folder.path());
  // Only the first fault is checked; pages left unreached may add more faults after it.
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].reason, "no index page");
}

}  // namespace
}  // namespace corvex::manual
