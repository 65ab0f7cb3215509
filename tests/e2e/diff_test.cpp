// corvex-cli diff against the simulator: a file just sent compares equal, a
// changed value in each section gives its line and exit 5, a dead link its
// usual exit code; FILE is never written. --json of diff, show and lint
// gives one JSON document.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "cli_checked.h"
#include "cli_process.h"
#include "core/charset/charset.h"
#include "core/files/settings_file.h"
#include "filled_config.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::FilledConfig;
using testing::FilledText;

// Column indexes into the radiotext and schedule grids, used as the second argument of At(row,
// column) below.
constexpr int kRtTime = Col(RadioTextColumn::kTime);
constexpr int kRtText = Col(RadioTextColumn::kText);
constexpr int kPage = Col(ScheduleColumn::kPage);

// Converts to UTF-8 and then cuts trailing blanks, so "ab  " gives last non-blank index 1 and
// substr(0, 2) = "ab". On an all-blank or empty text find_last_not_of gives npos, npos + 1 wraps
// to 0, and the result is empty.
std::string Utf8Trimmed(const std::string& windows1252) {
  std::string text = Windows1252ToUtf8(windows1252);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Parse failures and non-object documents are reported with EXPECT rather than ASSERT, so the test
// goes on; in those cases the returned object is empty and the later comparisons fail with the
// text shown.
QJsonObject ParseObject(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                   << text;
  EXPECT_TRUE(doc.isObject()) << text;
  return doc.object();
}

// Each test gets its own temporary folder: the settings files, the corvex-cli working directory
// and the simulator all live in it.
class DiffTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Writes the bytes exactly as WriteSettingsFile produces them, so a later Read can check that
  // corvex-cli left the file untouched byte for byte.
  void Write(const QString& name, const EncoderConfig& config) {
    ASSERT_TRUE(testing::WriteFileBytes(Path(name), WriteSettingsFile(config).bytes));
  }
  std::string Read(const QString& name) const { return testing::ReadFileBytes(Path(name)); }
  CliResult Cli(const QStringList& args) { return testing::RunCliChecked(dir_.path(), args); }
  // Takes the list by value and appends the simulator's link, so every diff here talks to the
  // running simulator.
  CliResult CliOnSim(QStringList args) { return Cli(args << "--port" << sim_.link()); }

  QTemporaryDir dir_;
  testing::SimProcess sim_{dir_.path()};
};

TEST_F(DiffTest, SentFileComparesEqualAndEachChangedSectionGivesItsLine) {
  ASSERT_TRUE(sim_.Start());
  const EncoderConfig filled = FilledConfig(/*send_ct=*/true);
  Write("filled.cvx", filled);
  // The bytes are kept from before the send so the diff run can be shown not to rewrite FILE.
  const std::string sent_bytes = Read("filled.cvx");
  ASSERT_EQ(CliOnSim({"send-all", "filled.cvx"}).exit_code, 0);

  const CliResult same = CliOnSim({"diff", "filled.cvx"});
  EXPECT_EQ(same.exit_code, 0) << same.err;
  EXPECT_EQ(same.out, "");
  EXPECT_EQ(same.err, "");
  EXPECT_EQ(Read("filled.cvx"), sent_bytes) << "diff never writes FILE";

  // Five of these changes must each give one line; the AF value equal to the sent one and the
  // radiotext entry whose time is 00 must give none.
  EncoderConfig changed = filled;
  changed.basic.pi = "C202";
  changed.basic.af[1] = "88.10";  // the same frequency as sent
  changed.ps.Segment(2, 11) = "CHANGED!";
  changed.ps.loop_delay[4] = 9;
  changed.schedule.days[1].At(9, kPage) = "2";
  changed.radiotext.grid.At(5, kRtText) = "Hello";
  changed.radiotext.grid.At(7, kRtText) = "not in use";  // time 00: still not in use
  // The no-line expectation for row 7 rests on its time being 00, so this is checked before
  // relying on it.
  ASSERT_EQ(changed.radiotext.grid.At(7, kRtTime), "00");
  Write("changed.cvx", changed);
  const std::string changed_bytes = Read("changed.cvx");

  const CliResult differs = CliOnSim({"diff", "changed.cvx"});
  EXPECT_EQ(differs.exit_code, 5) << differs.err;
  EXPECT_EQ(differs.err, "");
  // Each line is section, item, file value, encoder value, separated by tabs. Texts are quoted and
  // the encoder's radiotext is shown without its trailing blanks.
  const std::string expected =
      "Basic\tPI\t\"C202\"\t\"C201\"\n"
      "PSN page 3\tSegment 12\t\"CHANGED!\"\t\"" +
      Windows1252ToUtf8(FilledText(2 * 50 + 11, 8)) +
      "\"\n"
      "PSN page 5\tLoop delay\t9 s\t31 s\n"
      "Schedule Tuesday\t08:00 Page\t2\t10\n"
      "Radiotext\tEntry 5\ttime 56 \"Hello\"\ttime 56 \"" +
      Utf8Trimmed(FilledText(1005, 64)) + "\"\n";
  EXPECT_EQ(differs.out, expected);
  EXPECT_EQ(Read("changed.cvx"), changed_bytes);

  // The same as one JSON document.
  const CliResult json = CliOnSim({"diff", "changed.cvx", "--json"});
  // --json keeps exit 5 for a difference.
  EXPECT_EQ(json.exit_code, 5);
  const QJsonObject root = ParseObject(json.out);
  EXPECT_EQ(root.value("equal"), QJsonValue(false));
  const QJsonArray list = root.value("differences").toArray();
  // The entries come in the same order as the text lines, so index 3 is the schedule hour and
  // index 4 the radiotext entry.
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(list[0].toObject(), (QJsonObject{{"section", "Basic"},
                                             {"item", "PI"},
                                             {"tab", "basic"},
                                             {"file", "\"C202\""},
                                             {"encoder", "\"C201\""}}));
  const QJsonObject segment = list[1].toObject();
  EXPECT_EQ(segment.value("tab"), QJsonValue("psn"));
  // Page and segment are numbers counted from 1, matching "PSN page 3" and "Segment 12" in the
  // text form, while Segment(2, 11) counts from 0.
  EXPECT_EQ(segment.value("page"), QJsonValue(3));
  EXPECT_EQ(segment.value("segment"), QJsonValue(12));
  EXPECT_EQ(segment.value("encoder").toString().toStdString(),
            "\"" + Windows1252ToUtf8(FilledText(2 * 50 + 11, 8)) + "\"");
  const QJsonObject hour = list[3].toObject();
  EXPECT_EQ(hour.value("day"), QJsonValue("Tuesday"));
  EXPECT_EQ(hour.value("hour"), QJsonValue(8));
  EXPECT_EQ(list[4].toObject().value("entry"), QJsonValue(5));

  // With no difference the array is present and empty, not left out.
  const CliResult equal_json = CliOnSim({"diff", "filled.cvx", "--json"});
  EXPECT_EQ(equal_json.exit_code, 0);
  EXPECT_EQ(ParseObject(equal_json.out),
            (QJsonObject{{"equal", true}, {"differences", QJsonArray()}}));
}

// A backslash, letters above 0x7F and the quotes around a text survive the
// JSON escaping.
TEST_F(DiffTest, JsonStringsAreEscapedUtf8) {
  ASSERT_TRUE(sim_.Start());
  EncoderConfig config = FilledConfig();
  Write("sent.cvx", config);
  ASSERT_EQ(CliOnSim({"send-all", "sent.cvx"}).exit_code, 0);
  // The text holds a backslash, the Windows-1252 byte for é and a control byte. The expected value
  // has é as UTF-8, the control byte written as \x01, and the text padded with four blanks.
  config.ps.Segment(0, 0) = "A\\\xE9\x01";
  Write("mine.cvx", config);
  const CliResult r = CliOnSim({"diff", "mine.cvx", "--json"});
  EXPECT_EQ(r.exit_code, 5) << r.err;
  const QJsonArray list = ParseObject(r.out).value("differences").toArray();
  ASSERT_EQ(list.size(), 1) << r.out;
  EXPECT_EQ(list[0].toObject().value("file").toString(),
            QString::fromUtf8("\"A\\\xC3\xA9\\x01    \""));
}

TEST_F(DiffTest, DeadLinkGivesTheUsualExitCodesAndNoOutput) {
  // No simulator runs yet, so the bad port path gives exit 4 before any compare and prints nothing
  // on stdout.
  Write("mine.cvx", FilledConfig());
  const std::string before = Read("mine.cvx");

  const CliResult no_port = Cli({"diff", "mine.cvx", "--port", Path("no-such-port")});
  EXPECT_EQ(no_port.exit_code, 4) << no_port.err;
  EXPECT_EQ(no_port.out, "");

  // With the simulator started with a fault, the compare stops in the first section. Exit 1, an
  // empty stdout even with --json, and the file unchanged.
  ASSERT_TRUE(sim_.Start({"--fault", "drop@1"}));
  const CliResult silent = CliOnSim({"diff", "mine.cvx", "--json"});
  EXPECT_EQ(silent.exit_code, 1) << silent.err;
  EXPECT_EQ(silent.out, "");
  EXPECT_NE(silent.err.find("Compare stopped at Basic\n"), std::string::npos) << silent.err;
  EXPECT_EQ(Read("mine.cvx"), before);

  // A missing FILE gives 3 although the port is also missing, so the file is reported before the
  // port is tried.
  const CliResult missing = Cli({"diff", "absent.cvx", "--port", Path("no-such-port")});
  EXPECT_EQ(missing.exit_code, 3);
}

TEST_F(DiffTest, ShowAndLintGiveOneJsonDocument) {
  EncoderConfig config = FilledConfig();
  // The Windows-1252 é must come out as UTF-8 in the show JSON.
  config.ps.Segment(0, 3) = "Caf\xE9";
  // Time 00 means the entry is never broadcast, which lint reports for entry 7.
  config.radiotext.grid.At(7, kRtText) = "never on air";  // time 00
  Write("mine.cvx", config);

  const CliResult show = Cli({"show", "mine.cvx", "--json"});
  ASSERT_EQ(show.exit_code, 0) << show.err;
  const QJsonObject settings = ParseObject(show.out);
  EXPECT_EQ(settings.value("basic").toObject().value("pi"), QJsonValue("C201"));
  EXPECT_EQ(settings.value("basic").toObject().value("af").toArray().size(), kAfFields);
  const QJsonArray pages = settings.value("ps_pages").toArray();
  ASSERT_EQ(pages.size(), kPsPages);
  const QJsonObject first = pages[0].toObject();
  EXPECT_EQ(first.value("loop_delay"), QJsonValue(3));
  EXPECT_EQ(first.value("segments").toArray()[3].toObject(),
            (QJsonObject{{"segment", 4}, {"text", QString::fromUtf8("Caf\xC3\xA9")}}));
  EXPECT_EQ(settings.value("schedule").toArray().size(), kScheduleDays);
  EXPECT_EQ(settings.value("radiotext").toObject().value("enable"), QJsonValue(true));

  const CliResult lint = Cli({"lint", "mine.cvx", "--json"});
  // Findings make lint exit 5, as differences do for diff.
  EXPECT_EQ(lint.exit_code, 5);
  const QJsonArray findings = ParseObject(lint.out).value("findings").toArray();
  ASSERT_FALSE(findings.isEmpty()) << lint.out;
  bool entry_found = false;
  for (const QJsonValue& f : findings) {
    const QJsonObject finding = f.toObject();
    EXPECT_TRUE(finding.contains("where") && finding.contains("detail")) << lint.out;
    // Other findings may appear. Only the one for entry 7 is checked for its kind, while each
    // finding must have "where" and "detail".
    if (finding.value("where") == QJsonValue("Radiotext entry 7")) {
      entry_found = true;
      EXPECT_EQ(finding.value("kind"), QJsonValue("radiotext-not-broadcast"));
    }
  }
  EXPECT_TRUE(entry_found) << lint.out;

  // These are usage errors, with exit 2 and nothing on stdout: check and send-all are called with
  // --json, and diff without FILE.
  for (const QStringList& args : std::vector<QStringList>{
           {"check", "--json"}, {"send-all", "mine.cvx", "--json"}, {"diff"}}) {
    const CliResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 2) << args.join(' ').toStdString();
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace corvex
