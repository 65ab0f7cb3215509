// corvex-cli fleet against several encoder simulators at once: a fleet that
// is all well, Send All and Read All per site, diff, sites that are missing,
// mute or slow, the JSON document, SIGTERM, and the connect code that never
// shows. Nothing here is timed: where a dead site must not hold up the
// others, the order of the lines shows it.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "cli_checked.h"
#include "cli_process.h"
#include "core/files/settings_file.h"
#include "filled_config.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::SimProcess;

// Every simulator of these tests wants this code; a fleet file that gives
// it must never see it printed.
const QString kCode = QStringLiteral("Q7xZ9");

struct SiteEntry {
  SiteEntry(QString name_, QString port_, QString code_ = kCode, QString settings_ = {})
      : name(std::move(name_)),
        port(std::move(port_)),
        code(std::move(code_)),
        settings(std::move(settings_)) {}
  QString name;
  QString port;
  QString code;
  QString settings;  // empty: no settings key
};

// The site lines of a fleet's stdout ("name: ..."), in the order printed,
// without the summary ("3 sites: ...").
std::vector<std::string> SiteLines(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& line : testing::LinesOf(out)) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    const bool summary =
        digits > 0 && digits != std::string::npos &&
        (line.compare(digits, 7, " sites:") == 0 || line.compare(digits, 6, " site:") == 0);
    if (!line.empty() && !summary) lines.push_back(line);
  }
  return lines;
}

// The index of the line that starts with "name: ", or -1.
int LineOf(const std::vector<std::string>& lines, const std::string& name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(name + ": ", 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

// The part of the site's line between the name and the seconds.
std::string ResultOf(const std::vector<std::string>& lines, const std::string& name) {
  const int i = LineOf(lines, name);
  if (i < 0) return "(no line)";
  const std::string& line = lines[static_cast<std::size_t>(i)];
  const std::size_t from = name.size() + 2;
  return line.substr(from, line.rfind(" (") - from);
}

class FleetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // A simulator in a folder of its own, wanting kCode; its symbolic link.
  QString StartSim(QStringList args = {}) {
    sims_.push_back(std::make_unique<SimProcess>());
    EXPECT_TRUE(sims_.back()->Start(args << "--connect-code" << kCode))
        << "the simulator did not come up";
    return sims_.back()->link();
  }
  SimProcess& Sim(std::size_t i) { return *sims_[i]; }

  void WriteFleet(const QString& name, const std::vector<SiteEntry>& sites) {
    std::string text = "# written by the test\n";
    for (const SiteEntry& site : sites) {
      text += "\n[" + site.name.toStdString() + "]\nport = " + site.port.toStdString() +
              "\nconnect-code = " + site.code.toStdString() + "\n";
      if (!site.settings.isEmpty()) text += "settings = " + site.settings.toStdString() + "\n";
    }
    ASSERT_TRUE(testing::WriteFileBytes(Path(name), text));
  }

  // Runs corvex-cli in the test folder and checks that the connect code
  // appears in none of its output.
  CliResult Cli(const QStringList& args) {
    CliResult result = testing::RunCliChecked(dir_.path(), args);
    EXPECT_EQ(result.out.find(kCode.toStdString()), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find(kCode.toStdString()), std::string::npos) << result.err;
    return result;
  }

  QTemporaryDir dir_;
  std::vector<std::unique_ptr<SimProcess>> sims_;
};

TEST_F(FleetTest, CheckOfThreeSitesIsOk) {
  WriteFleet("fleet.ini", {{"north", StartSim()}, {"south", StartSim()}, {"east", StartSim()}});
  const CliResult result = Cli({"fleet", "fleet.ini", "check"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  const std::vector<std::string> lines = SiteLines(result.out);
  ASSERT_EQ(lines.size(), 3u) << result.out;
  for (const char* name : {"north", "south", "east"}) EXPECT_EQ(ResultOf(lines, name), "ok");
  EXPECT_NE(result.out.find("\n3 sites: 3 ok\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.err, "");
  // Each simulator heard its own link check and connect.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(testing::Codes(Sim(i).Frames()), (std::vector<int>{0x05, 0x08}));
}

TEST_F(FleetTest, SendAllThenReadAllPerSiteAndDiff) {
  const EncoderConfig filled = testing::FilledConfig(/*send_ct=*/true);
  EncoderConfig other = filled;
  other.basic.pi = "D3A7";
  ASSERT_TRUE(testing::WriteFileBytes(Path("a.cvx"), WriteSettingsFile(filled).bytes));
  ASSERT_TRUE(testing::WriteFileBytes(Path("b.cvx"), WriteSettingsFile(other).bytes));
  const QString a = StartSim(), b = StartSim();
  WriteFleet("send.ini", {{"a", a, kCode, "a.cvx"}, {"b", b, kCode, "b.cvx"}});
  // The read writes beside the fleet file, whatever the working folder.
  QDir(dir_.path()).mkdir("back");
  WriteFleet("back/read.ini", {{"a", a, kCode, "a.cvx"}, {"b", b, kCode, "b.cvx"}});

  const CliResult sent = Cli({"fleet", "send.ini", "send-all"});
  ASSERT_EQ(sent.exit_code, 0) << sent.out << sent.err;
  EXPECT_EQ(Sim(0).Value("PI"), QByteArray("C201"));
  EXPECT_EQ(Sim(1).Value("PI"), QByteArray("D3A7"));

  const CliResult read = Cli({"fleet", "back/read.ini", "read-all"});
  ASSERT_EQ(read.exit_code, 0) << read.out << read.err;
  // Each site's file is what a Read All of its own encoder saves.
  for (std::size_t i = 0; i < 2; ++i) {
    const QString file = i == 0 ? "back/a.cvx" : "back/b.cvx";
    const CliResult single =
        Cli({"read-all", "single.cvx", "--port", Sim(i).link(), "--connect-code", kCode});
    ASSERT_EQ(single.exit_code, 0) << single.err;
    EXPECT_EQ(testing::ReadFileBytes(Path(file)), testing::ReadFileBytes(Path("single.cvx")))
        << file.toStdString();
  }
  const ParsedSettings read_b = ParseSettingsFile(testing::ReadFileBytes(Path("back/b.cvx")));
  ASSERT_TRUE(read_b.config);
  EXPECT_EQ(read_b.config->basic.pi, "D3A7");
  EXPECT_EQ(read_b.config->ps.pages[3].cells, other.ps.pages[3].cells);

  // What was read is what the encoders hold: no difference. Then one
  // encoder gets the other's settings.
  const CliResult same = Cli({"fleet", "back/read.ini", "diff"});
  EXPECT_EQ(same.exit_code, 0) << same.out << same.err;
  EXPECT_NE(same.out.find("2 sites: 2 ok"), std::string::npos) << same.out;
  WriteFleet("swap.ini", {{"b", b, kCode, "a.cvx"}});
  ASSERT_EQ(Cli({"fleet", "swap.ini", "send-all"}).exit_code, 0);
  const CliResult differs = Cli({"fleet", "back/read.ini", "diff"});
  EXPECT_EQ(differs.exit_code, 5) << differs.out << differs.err;
  const std::vector<std::string> lines = SiteLines(differs.out);
  EXPECT_EQ(ResultOf(lines, "a"), "ok");
  EXPECT_EQ(ResultOf(lines, "b"), "differs: Basic");
  EXPECT_NE(differs.out.find("2 sites: 1 ok, 1 differs"), std::string::npos) << differs.out;
}

// A site without its settings file, or whose file is missing, fails alone.
TEST_F(FleetTest, SendAllWithoutSettingsFailsThatSiteOnly) {
  ASSERT_TRUE(
      testing::WriteFileBytes(Path("a.cvx"), WriteSettingsFile(testing::FilledConfig()).bytes));
  WriteFleet("fleet.ini", {{"good", StartSim(), kCode, "a.cvx"},
                           {"bare", StartSim()},
                           {"lost", StartSim(), kCode, "gone.cvx"}});
  const CliResult result = Cli({"fleet", "fleet.ini", "send-all"});
  EXPECT_EQ(result.exit_code, 1);
  const std::vector<std::string> lines = SiteLines(result.out);
  EXPECT_EQ(ResultOf(lines, "good"), "ok");
  EXPECT_EQ(ResultOf(lines, "bare"), "failed: no settings file for send-all in the fleet file");
  // The path as the fleet file has it, taken from the fleet file's folder.
  EXPECT_EQ(ResultOf(lines, "lost").rfind("failed: Error opening file gone.cvx; ", 0), 0u)
      << ResultOf(lines, "lost");
  EXPECT_EQ(Sim(1).Frames().size(), 0u);  // nothing was sent where nothing was to send
}

// A missing device fails at once and a mute encoder at its own deadline; a
// slow one is still ok. The lines of the sites that answer at once come
// before the mute one's: it held up nobody. (The slow site's line may come
// before or after it, as the machine goes.) One job at a time runs the sites
// in the file's order.
TEST_F(FleetTest, DeadAndSlowSites) {
  WriteFleet("fleet.ini", {{"mute", StartSim({"--fault", "silent@1"})},
                           {"one", StartSim()},
                           {"missing", Path("no-such-device")},
                           {"slow", StartSim({"--delay-ms", "400"})},
                           {"two", StartSim()}});
  const CliResult result = Cli({"fleet", "fleet.ini", "check"});
  EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
  const std::vector<std::string> lines = SiteLines(result.out);
  ASSERT_EQ(lines.size(), 5u) << result.out;
  EXPECT_EQ(ResultOf(lines, "mute"), "failed: no answer: no complete answer within 2.5 s");
  EXPECT_EQ(ResultOf(lines, "missing").rfind("failed: port could not be opened", 0), 0u)
      << ResultOf(lines, "missing");
  for (const char* name : {"one", "two", "slow"}) EXPECT_EQ(ResultOf(lines, name), "ok") << name;
  for (const char* name : {"one", "missing", "two"}) {
    EXPECT_LT(LineOf(lines, name), LineOf(lines, "mute")) << name << "\n" << result.out;
  }
  EXPECT_NE(result.out.find("\n5 sites: 3 ok, 2 failed\n"), std::string::npos) << result.out;

  const CliResult one_by_one = Cli({"fleet", "fleet.ini", "check", "--jobs", "1"});
  EXPECT_EQ(one_by_one.exit_code, 1);
  const std::vector<std::string> ordered = SiteLines(one_by_one.out);
  ASSERT_EQ(ordered.size(), 5u) << one_by_one.out;
  const char* names[] = {"mute", "one", "missing", "slow", "two"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LineOf(ordered, names[i]), i) << one_by_one.out;
}

// --json: one document, each site with its fields, and the summary. A site
// whose encoder wants another code fails; neither code shows, not even in
// the trace.
TEST_F(FleetTest, JsonDocumentAndTraceWithoutConnectCodes) {
  WriteFleet("fleet.ini", {{"good", StartSim()}, {"wrong", StartSim(), "K2#pL"}});
  const CliResult result = Cli({"fleet", "fleet.ini", "check", "--json", "--trace"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err.find("K2#pL"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("[good] "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("[wrong] "), std::string::npos) << result.err;

  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
  const QJsonArray sites = doc.object()["sites"].toArray();
  ASSERT_EQ(sites.size(), 2);
  const QJsonObject good = sites[0].toObject(), wrong = sites[1].toObject();
  EXPECT_EQ(good["name"].toString(), "good");
  EXPECT_EQ(good["port"].toString(), Sim(0).link());
  EXPECT_EQ(good["result"].toString(), "ok");
  EXPECT_EQ(good["reason"].toString(), "");
  EXPECT_TRUE(good["seconds"].isDouble());
  EXPECT_EQ(wrong["result"].toString(), "failed");
  EXPECT_TRUE(wrong["reason"].toString().startsWith("no answer: ")) << result.out;
  const QJsonObject summary = doc.object()["summary"].toObject();
  EXPECT_EQ(summary["sites"].toInt(), 2);
  EXPECT_EQ(summary["ok"].toInt(), 1);
  EXPECT_EQ(summary["failed"].toInt(), 1);
  EXPECT_EQ(summary["differs"].toInt(), 0);
  EXPECT_EQ(summary["cancelled"].toInt(), 0);
}

TEST_F(FleetTest, BadFleetFilesAndArguments) {
  ASSERT_TRUE(testing::WriteFileBytes(Path("bad.ini"), "[a]\nport = Com1\nconnect_code = Q7xZ9\n"));
  const CliResult bad = Cli({"fleet", "bad.ini", "check"});
  EXPECT_EQ(bad.exit_code, 3);
  EXPECT_EQ(bad.err, "corvex-cli: fleet file bad.ini: line 3: unknown key connect_code\n");
  EXPECT_EQ(bad.out, "");
  const CliResult missing = Cli({"fleet", "none.ini", "check"});
  EXPECT_EQ(missing.exit_code, 3);
  EXPECT_EQ(missing.err, "corvex-cli: fleet file none.ini: The file does not exist.\n");
  const CliResult folder = Cli({"fleet", ".", "check"});
  EXPECT_EQ(folder.exit_code, 3);
  EXPECT_EQ(folder.err, "corvex-cli: fleet file .: This is a folder.\n");

  WriteFleet("fleet.ini", {{"a", "Com1"}});
  for (const QStringList& args :
       {QStringList{"fleet", "fleet.ini", "explode"}, QStringList{"fleet", "fleet.ini"},
        QStringList{"fleet", "fleet.ini", "check", "--jobs", "0"},
        QStringList{"fleet", "fleet.ini", "check", "--port", "Com2"},
        QStringList{"fleet", "fleet.ini", "check", "--connect-code", "ABCDE"},
        QStringList{"check", "--json"}, QStringList{"check", "--jobs", "2"}}) {
    EXPECT_EQ(Cli(args).exit_code, 2) << args.join(' ').toStdString();
  }
}

// A read-all whose file cannot be saved (its folder is a file) fails that
// site with the reason, after the whole read; the other site saves.
TEST_F(FleetTest, ReadAllWhoseSaveFailsFailsThatSite) {
  ASSERT_TRUE(testing::WriteFileBytes(Path("blocked"), "a file, not a folder\n"));
  WriteFleet("fleet.ini", {{"good", StartSim(), kCode, "good.cvx"},
                           {"blocked", StartSim(), kCode, "blocked/b.cvx"}});
  const CliResult result = Cli({"fleet", "fleet.ini", "read-all"});
  EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
  const std::vector<std::string> lines = SiteLines(result.out);
  EXPECT_EQ(ResultOf(lines, "good"), "ok");
  EXPECT_EQ(ResultOf(lines, "blocked"),
            "failed: Error saving file blocked/b.cvx; The file cannot be created: Not a directory.")
      << result.out;
  EXPECT_NE(result.out.find("2 sites: 1 ok, 1 failed"), std::string::npos) << result.out;
  EXPECT_TRUE(QFile::exists(Path("good.cvx")));
  EXPECT_EQ(testing::ReadFileBytes(Path("blocked")), "a file, not a folder\n");
  EXPECT_EQ(Sim(1).Frames().size(), Sim(0).Frames().size()) << "the read ran to its end";
}

// Settings the frames cannot carry are refused before the port opens: the
// site fails with the reason, nothing reaches its encoder, and the other
// site is sent. (Send All looks at every step's values before the first
// goes out, so its refusals name no step.)
TEST_F(FleetTest, SendAllOfSettingsTheFramesCannotCarryIsRefused) {
  EncoderConfig refused = testing::FilledConfig();
  refused.basic.pi = "XYZ1";
  ASSERT_TRUE(testing::WriteFileBytes(Path("bad.cvx"), WriteSettingsFile(refused).bytes));
  ASSERT_TRUE(
      testing::WriteFileBytes(Path("a.cvx"), WriteSettingsFile(testing::FilledConfig()).bytes));
  WriteFleet("fleet.ini",
             {{"bad", StartSim(), kCode, "bad.cvx"}, {"good", StartSim(), kCode, "a.cvx"}});
  const CliResult result = Cli({"fleet", "fleet.ini", "send-all"});
  EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
  const std::vector<std::string> lines = SiteLines(result.out);
  EXPECT_EQ(ResultOf(lines, "bad"),
            "failed: refused: The PI code must be four hexadecimal digits (0-9, A-F).")
      << result.out;
  EXPECT_EQ(ResultOf(lines, "good"), "ok");
  EXPECT_EQ(Sim(0).Frames().size(), 0u);
}

// A fleet file over 1 MiB is refused before a site runs.
TEST_F(FleetTest, FleetFileOverOneMebibyteIsRefused) {
  const QString link = StartSim();
  std::string text = "[a]\nport = " + link.toStdString() + "\nconnect-code = Q7xZ9\n";
  text += std::string(1024 * 1024 + 1 - text.size(), '#');
  ASSERT_TRUE(testing::WriteFileBytes(Path("big.ini"), text));
  const CliResult big = Cli({"fleet", "big.ini", "check"});
  EXPECT_EQ(big.exit_code, 3);
  EXPECT_EQ(big.err, "corvex-cli: fleet file big.ini: The file is larger than 1 MiB.\n");
  EXPECT_EQ(big.out, "");
  EXPECT_EQ(Sim(0).Frames().size(), 0u);
  // One byte less is a fleet file like any other (a comment to its end).
  text.pop_back();
  ASSERT_TRUE(testing::WriteFileBytes(Path("big.ini"), text));
  EXPECT_EQ(Cli({"fleet", "big.ini", "check"}).exit_code, 0);
}

// SIGTERM while slow sites send: each running site stops after its exchange
// in flight, the one waiting for a free job never starts, every site counts
// as cancelled, exit 130.
TEST_F(FleetTest, SigtermStopsEverySite) {
  ASSERT_TRUE(
      testing::WriteFileBytes(Path("a.cvx"), WriteSettingsFile(testing::FilledConfig()).bytes));
  WriteFleet("fleet.ini", {{"x", StartSim({"--delay-ms", "20"}), kCode, "a.cvx"},
                           {"y", StartSim({"--delay-ms", "20"}), kCode, "a.cvx"},
                           {"z", StartSim(), kCode, "a.cvx"}});
  QProcess cli;
  cli.setReadChannel(QProcess::StandardError);
  ASSERT_TRUE(testing::StartCli(cli, dir_.path(),
                                {"fleet", "fleet.ini", "send-all", "--trace", "--jobs", "2"}));
  // Both sites are well into their Send All once each has had ten answers.
  std::string err;
  const auto answers = [&](const std::string& site) {
    int count = 0;
    for (const std::string& line : testing::LinesOf(err)) {
      count += line.rfind("[" + site + "] ", 0) == 0 && line.find("  rx  ") != std::string::npos;
    }
    return count;
  };
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        return (answers("x") >= 10 && answers("y") >= 10) || cli.state() != QProcess::Running;
      },
      [&] {
        cli.waitForReadyRead(100);
        err += cli.readAllStandardError().toStdString();
      }))
      << err;
  ASSERT_EQ(cli.state(), QProcess::Running) << err;
  cli.terminate();
  const CliResult ended = testing::FinishCli(cli);
  EXPECT_FALSE(ended.crashed);
  EXPECT_EQ(ended.exit_code, 130);
  const std::string& out = ended.out;
  const std::vector<std::string> lines = SiteLines(out);
  EXPECT_EQ(ResultOf(lines, "x"), "cancelled") << out;
  EXPECT_EQ(ResultOf(lines, "y"), "cancelled") << out;
  EXPECT_EQ(ResultOf(lines, "z"), "cancelled") << out;
  EXPECT_NE(out.find("3 sites: 3 cancelled"), std::string::npos) << out;
  EXPECT_EQ(Sim(2).Frames().size(), 0u);
}

}  // namespace
}  // namespace corvex
