// The fleet file reader (sites, defaults, line ends, each fault with its
// line) and the fleet's report: the site lines, the summary, the JSON
// document and the exit code.

#include "cli/fleet/fleet_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/common/one_line.h"
#include "cli/fleet/fleet_report.h"
#include "port_named.h"

namespace corvex::fleet {
namespace {

TEST(FleetFile, ReadsEverySiteWithItsDefaults) {
  // Mixes a UTF-8 byte order mark, both comment marks, blank lines, CRLF and LF endings, tabs,
  // blanks around a section name, and no line end after the last line.
  const std::string text =
      "\xEF\xBB\xBF# the valley\r\n"
      "; both kinds of comment\r\n"
      "\r\n"
      "[north]\r\n"
      "port = /dev/ttyUSB0\r\n"
      "baud=19200\r\n"
      "  connect-code =  AB 1C \r\n"
      "settings = sites/north.cvx\r\n"
      "\n"
      "[ south hill ]\n"
      "\tport\t=\tCom2\n"
      "settings = /abs/south.cvx\n"
      "[east]\n"
      "port = tcp://10.0.0.7:4001";  // no line end at the end
  // The second argument is the folder that relative settings paths are joined to.
  const FleetParse parse = ParseFleetFile(text, "/etc/fleet");
  ASSERT_TRUE(parse.sites) << FleetErrorText(parse);
  const std::vector<Site>& sites = *parse.sites;
  ASSERT_EQ(sites.size(), 3u);

  EXPECT_EQ(sites[0].name, "north");
  EXPECT_EQ(sites[0].port, PortAddress::Serial("/dev/ttyUSB0"));
  EXPECT_EQ(sites[0].baud, 19200);
  EXPECT_EQ(sites[0].connect_code, "AB 1C");  // blanks inside are the code's own
  EXPECT_EQ(std::filesystem::path(sites[0].settings),
            std::filesystem::path("/etc/fleet") / "sites/north.cvx");
  // The site keeps the one-based line of its section header; the byte order mark does not shift
  // the count.
  EXPECT_EQ(sites[0].line, 4);

  EXPECT_EQ(sites[1].name, "south hill");
  EXPECT_EQ(sites[1].port, PortAddress::Serial("Com2"));
  // Without a baud key a site gets 9600.
  EXPECT_EQ(sites[1].baud, 9600);
  // Without a connect-code key a site gets "%%%%%".
  EXPECT_EQ(sites[1].connect_code, "%%%%%");
  EXPECT_EQ(sites[1].settings, "/abs/south.cvx");

  EXPECT_EQ(sites[2].port, PortAddress::Tcp({"10.0.0.7", 4001}));
  // Settings is optional and stays empty when absent.
  EXPECT_TRUE(sites[2].settings.empty());
}

TEST(FleetFile, RelativeSettingsWithoutAFolderStayAsWritten) {
  const FleetParse parse = ParseFleetFile("[a]\nport=Com1\nsettings=a.cvx\n");
  ASSERT_TRUE(parse.sites);
  // Without a folder argument a relative settings path is kept as written.
  EXPECT_EQ((*parse.sites)[0].settings, "a.cvx");
}

TEST(FleetFile, EachFaultWithItsLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Each text holds one fault. A site with no port is reported at its section header's line, a
  // duplicate at the later occurrence, and a file with no site without a line number.
  const std::vector<Case> cases = {
      {"port = Com1\n", "line 1: key port outside a [site] section"},
      {"# c\n\nbaud = 9600\n[a]\nport=Com1\n", "line 3: key baud outside a [site] section"},
      {"[a]\nport=Com1\n[b]\nport=Com2\n[a]\nport=Com3\n", "line 5: duplicate site a"},
      {"[a]\nport=Com1\ncolour = red\n", "line 3: unknown key colour"},
      {"[a]\nport=Com1\nconnect_code = SECRT\n", "line 3: unknown key connect_code"},
      {"[a]\nport=Com1\nbaud = 115200\n", "line 3: baud must be 2400, 4800, 9600 or 19200"},
      {"[a]\nport=Com1\nbaud = 96OO\n", "line 3: baud must be 2400, 4800, 9600 or 19200"},
      {"[a]\nport=Com1\nbaud =\n", "line 3: baud must be 2400, 4800, 9600 or 19200"},
      {"[a]\r\nport=Com1\r\n\r\n[b]\r\nbaud=2400\r\n", "line 4: site b has no port"},
      {"[a]\nport=Com1\n[b]\n", "line 3: site b has no port"},
      {"[a]\nsettings=x.cvx\n[b]\nport=Com1\n", "line 1: site a has no port"},
      {"[a]\nport=\n", "line 2: port needs a port name"},
      // A network address is read as the command line reads it; the value is
      // not repeated.
      {"[a]\nport = tcp://encoder\n", "line 2: port: the port number is missing: tcp://HOST:PORT"},
      {"[a]\nport=tcp://[::1]:70000\n", "line 2: port: the port must be a number from 1 to 65535"},
      {"[a]\nport=Com1\nport=Com2\n", "line 3: duplicate key port"},
      {"[a]\nport=Com1\nconnect-code = ABCD\n", "line 3: connect-code must be 5 ASCII characters"},
      {"[a]\nport=Com1\nconnect-code = AB\xC3\xA9"
       "C\n",
       "line 3: connect-code must be 5 ASCII characters"},
      {"[a]\nport=Com1\nsettings =\n", "line 3: settings needs a path"},
      {"[a]\nport=Com1\nABCDE\n", "line 3: expected [site] or key = value"},
      {"[a\nport=Com1\n", "line 1: a section line must end in ]"},
      {"[ ]\nport=Com1\n", "line 1: the site has no name"},
      {"[a\tb]\nport=Com1\n", "line 1: a site name is printable ASCII, at most 64 characters"},
      {"[caf\xC3\xA9]\nport=Com1\n",
       "line 1: a site name is printable ASCII, at most 64 characters"},
      {"[" + std::string(65, 'x') + "]\nport=Com1\n",
       "line 1: a site name is printable ASCII, at most 64 characters"},
      {"[a]\nport=Co\x01m1\n", "line 2: port holds a control character"},
      {"", "the fleet file names no site"},
      {"# only comments\r\n;\r\n", "the fleet file names no site"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FleetParse parse = ParseFleetFile(c.text);
    EXPECT_FALSE(parse.sites);
    EXPECT_EQ(FleetErrorText(parse), c.error);
  }
}

// An error names keys and sites, never a value: a connect code written on a
// wrong line must not reach the screen.
TEST(FleetFile, ErrorsNeverRepeatAValue) {
  // The same value sits in each place a reader might echo it: a bare line, a value that is too
  // long, a missing equals sign, a duplicate key, a long key, and a key outside any site.
  const std::vector<std::string> texts = {
      "[a]\nport=Com1\nQ7#xZ\n",
      "[a]\nport=Com1\nconnect-code = Q7#xZ!\n",
      "[a]\nport=Com1\nconnect-code Q7#xZ\n",
      "[a]\nport=Com1\nconnect-code = Q7#xZ\nconnect-code = Q7#xZ\n",
      "[a]\nport=Com1\n" + std::string(40, 'k') + "Q7#xZ = 1\n",
      "connect-code = Q7#xZ\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const FleetParse parse = ParseFleetFile(text);
    ASSERT_FALSE(parse.sites);
    // Checks that the value does not appear anywhere in the error text.
    EXPECT_EQ(FleetErrorText(parse).find("Q7#xZ"), std::string::npos) << FleetErrorText(parse);
  }
}

TEST(FleetFile, RefusesAFileAboveItsLimit) {
  std::string text = "[a]\nport=Com1\n";
  // One byte over the limit; the padding is a comment, so only the size can cause the refusal.
  text.resize(kMaxFleetFileBytes + 1, '#');
  const FleetParse parse = ParseFleetFile(text);
  EXPECT_FALSE(parse.sites);
  EXPECT_EQ(parse.line, 0);
}

std::vector<SiteResult> ThreeSites() {
  // Times are shown with two decimals, so 0.041 becomes 0.04 and 2.5049 becomes 2.50.
  return {{"north", "/dev/ttyUSB0", Outcome::kOk, "", 0.041},
          {"south", "Com2", Outcome::kFailed, "no answer: no complete answer within 2.5 s", 2.5049},
          {"east", "tcp://h:1", Outcome::kDiffers, "PSN, Radiotext", 1.2}};
}

TEST(FleetReport, LinesAndSummary) {
  const std::vector<SiteResult> sites = ThreeSites();
  EXPECT_EQ(SiteLine(sites[0]), "north: ok (0.04 s)");
  EXPECT_EQ(SiteLine(sites[1]),
            "south: failed: no answer: no complete answer within 2.5 s (2.50 s)");
  EXPECT_EQ(SiteLine(sites[2]), "east: differs: PSN, Radiotext (1.20 s)");
  // The summary leaves out zero counts and uses the singular for a single site.
  EXPECT_EQ(SummaryLine(sites), "3 sites: 1 ok, 1 differs, 1 failed");
  EXPECT_EQ(SummaryLine({sites[0]}), "1 site: 1 ok");
  EXPECT_EQ(SummaryLine({sites[0], sites[0], {"w", "Com1", Outcome::kCancelled, "", 0}}),
            "3 sites: 2 ok, 1 cancelled");
}

TEST(FleetReport, ExitCodeFailedWinsOverDiffers) {
  std::vector<SiteResult> sites = ThreeSites();
  // A failed site gives 1 even when another site differs; the second argument set to true gives
  // 130 instead.
  EXPECT_EQ(FleetExitCode(sites, false), 1);
  EXPECT_EQ(FleetExitCode(sites, true), 130);
  sites[1].outcome = Outcome::kOk;
  // With no failure left, a differing site gives 5; with every site ok the code is 0.
  EXPECT_EQ(FleetExitCode(sites, false), 5);
  sites[2].outcome = Outcome::kOk;
  EXPECT_EQ(FleetExitCode(sites, false), 0);
}

TEST(FleetReport, JsonDocument) {
  std::vector<SiteResult> sites = ThreeSites();
  // The reason holds a quote, a backslash, the invalid byte 0xFF, a valid two-byte letter and the
  // control byte 0x01.
  sites[1].reason = "Error opening file /x/\"q\"\\\xFF\xC3\xA9\x01.cvx";
  EXPECT_EQ(FleetJson(sites),
            "{\"sites\":["
            "{\"name\":\"north\",\"port\":\"/dev/ttyUSB0\",\"result\":\"ok\",\"reason\":\"\","
            "\"seconds\":0.04},"
            "{\"name\":\"south\",\"port\":\"Com2\",\"result\":\"failed\",\"reason\":"
            "\"Error opening file /x/\\\"q\\\"\\\\\\ufffd\xC3\xA9\\u0001.cvx\",\"seconds\":2.50},"
            "{\"name\":\"east\",\"port\":\"tcp://h:1\",\"result\":\"differs\",\"reason\":"
            "\"PSN, Radiotext\",\"seconds\":1.20}],"
            "\"summary\":{\"sites\":3,\"ok\":1,\"differs\":1,\"failed\":1,\"cancelled\":0}}\n");
}

TEST(FleetReport, MessagesBecomeOneLine) {
  // Runs of line ends become one "; ", trailing ones vanish, and a tab becomes a blank.
  EXPECT_EQ(cli::OneLine("Unable to open\r\n\r\nPossible causes :\r\nA\r\n"),
            "Unable to open; Possible causes :; A");
  EXPECT_EQ(cli::OneLine("a\tb\nc"), "a b; c");
}

// What a station service says reaches a terminal with no control character
// left: none can start a line of its own or steer the terminal; letters of
// every alphabet stay as they are.
TEST(FleetReport, TextsFromAnotherProgramArePrintable) {
  // ESC, LF, BEL, DEL and the UTF-8 form of C1 code 0x9B are each shown as \x with the code in
  // hex; brackets, a letter with an accent and a no-break space pass unchanged.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"corvex-cli[4711]", "corvex-cli[4711]"},
      {"\x1B[2Jcleared", "\\x1B[2Jcleared"},
      {"one\nForged line", "one\\x0AForged line"},
      {"bell\x07 del\x7F", "bell\\x07 del\\x7F"},
      {"csi \xC2\x9B", "csi \\x9B"},                                // C1 in UTF-8
      {"\xC3\x89" "dith Piaf \xC2\xA0", "\xC3\x89" "dith Piaf \xC2\xA0"},  // É and a no-break space
  };
  for (const auto& [given, shown] : rows) EXPECT_EQ(cli::Printable(given), shown) << given;
}

}  // namespace
}  // namespace corvex::fleet
