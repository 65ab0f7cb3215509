// corvexd's settings: what the command line and the settings file give
// together, and every refusal with its reason. The connect code's file is
// refused when others may read it, and the code never comes from a file
// meant to be readable. The files the settings name but that are read only
// as the service starts (the certificate, its key, the tokens, the socket's
// folder and group) are refused by corvexd itself, with its exit status.

#include "station/station_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/link/link_settings_text.h"
#include "held_port.h"
#include "temp_folder.h"
#include "test_certificates.h"

namespace corvex::station {
namespace {

using corvex::testing::TempFolder;
using corvex::testing::WriteBytes;

class ServiceArguments : public ::testing::Test {
 protected:
  std::string File(const std::string& name, const std::string& text, mode_t mode = 0600) {
    const std::string path = (folder_.path() / name).string();
    WriteBytes(path, text);
    ::chmod(path.c_str(), mode);
    return path;
  }
  TempFolder folder_{"station-options"};
};

TEST_F(ServiceArguments, CommandLineAndSettingsFileTogether) {
  const std::string code = File("code", "ab%12\n", 0640);
  const std::string config = File("studio1.conf",
                                  "# studio 1\n"
                                  "port = /dev/ttyUSB0\n"
                                  "baud = 19200\n"
                                  "\n"
                                  "  charset = RDS  \n"
                                  "connect-code-file = " +
                                      code +
                                      "\n"
                                      "listen = unix:/run/corvex/a.sock\n"
                                      "listen = unix:/run/corvex/b.sock\n"
                                      "socket-group = dialout\n"
                                      "stall-ms = 500\n");
  const ServiceParse from_file = ParseServiceArguments({"--config", config});
  ASSERT_TRUE(from_file.options) << from_file.error;
  const ServiceSettings& settings = from_file.options->settings;
  EXPECT_EQ(PortAddressText(settings.link.port), "/dev/ttyUSB0");
  EXPECT_EQ(settings.link.baud, 19200);
  EXPECT_EQ(settings.link.charset, WireCharset::kRds);
  EXPECT_EQ(settings.link.connect_code, "ab%12");
  EXPECT_EQ(settings.listen,
            (std::vector<std::string>{"/run/corvex/a.sock", "/run/corvex/b.sock"}));
  EXPECT_EQ(settings.socket_group, "dialout");
  EXPECT_EQ(settings.stall.count(), 500);
  EXPECT_EQ(settings.reopen_max.count(), 30000);

  // The command line wins, and its --listen replaces the file's.
  const ServiceParse both =
      ParseServiceArguments({"--baud", "2400", "--config", config, "--listen", "unix:/tmp/x.sock",
                             "--connect-code", "QWERT", "--port=tcp://10.0.0.9:4001"});
  ASSERT_TRUE(both.options) << both.error;
  EXPECT_EQ(both.options->settings.link.baud, 2400);
  EXPECT_EQ(PortAddressText(both.options->settings.link.port), "tcp://10.0.0.9:4001");
  EXPECT_EQ(both.options->settings.link.connect_code, "QWERT");
  EXPECT_EQ(both.options->settings.listen, std::vector<std::string>{"/tmp/x.sock"});
  EXPECT_EQ(both.options->settings.link.charset, WireCharset::kRds);
}

// The port of a tls:// listener may be 0: a free port of the system's
// choice, which corvexd names in its log once it listens. Beyond 65535, or
// not a number, it is refused with the range a listener may ask for.
TEST_F(ServiceArguments, TlsListenPorts) {
  struct Row {
    std::string listen;
    std::optional<NetworkAddress> taken;  // nothing: refused with `error`
    std::string error;
  };
  const std::string range = "the port must be a number from 0 to 65535 (0: a free port)";
  const std::vector<Row> rows = {
      {"tls://127.0.0.1:0", NetworkAddress{"127.0.0.1", 0}, ""},
      {"TLS://[::1]:000", NetworkAddress{"::1", 0}, ""},
      {"tls://studio.example.net:7720", NetworkAddress{"studio.example.net", 7720}, ""},
      {"tls://0.0.0.0:65535", NetworkAddress{"0.0.0.0", 65535}, ""},
      {"tls://0.0.0.0:65536", std::nullopt, "--listen tls://0.0.0.0:65536: " + range},
      {"tls://0.0.0.0:-1", std::nullopt,
       "--listen tls://0.0.0.0:-1: " + range + ", and nothing may follow it"},
      {"tls://0.0.0.0:", std::nullopt,
       "--listen tls://0.0.0.0:: the port number is missing after the colon"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.listen);
    const ServiceParse parse = ParseServiceArguments(
        {"--port", "Com1", "--listen", "unix:/tmp/s.sock", "--listen", row.listen, "--tls-cert",
         "c.pem", "--tls-key", "k.pem", "--tokens", "tokens"});
    if (!row.taken) {
      EXPECT_FALSE(parse.options.has_value());
      EXPECT_EQ(parse.error, row.error);
      continue;
    }
    ASSERT_TRUE(parse.options.has_value()) << parse.error;
    EXPECT_EQ(parse.options->settings.tls_listen, std::vector<NetworkAddress>{*row.taken});
  }
}

// --metrics and --on-event, on the command line and as keys of the
// settings file: plain http only where nobody but this machine reaches it,
// https only with the service's certificate, key and tokens; the command
// split into its words without a shell.
TEST_F(ServiceArguments, MetricsAndEventCommand) {
  const std::string tls_files = File("tls.conf", "tls-cert = c.pem\ntls-key = k.pem\ntokens = t\n");
  const std::string keys = File("keys.conf",
                                "port = Com1\nmetrics = http://[::1]:9300\n"
                                "on-event = /usr/bin/mail -s \"corvexd alert\" ops@example.org\n");
  struct Row {
    std::vector<std::string> args;
    std::optional<MetricsAddress> metrics;  // nothing: refused with `error` (or none given)
    std::vector<std::string> on_event;
    std::string error;
  };
  const std::string loopback_only =
      ": plain http only on the loopback (127.0.0.1, ::1, localhost); across the network use "
      "https:// with --tls-cert, --tls-key and --tokens";
  const std::vector<Row> rows = {
      {{"--metrics", "http://127.0.0.1:0"}, MetricsAddress{false, {"127.0.0.1", 0}}, {}, ""},
      {{"--metrics", "HTTP://LocalHost:9300"}, MetricsAddress{false, {"LocalHost", 9300}}, {}, ""},
      {{"--metrics=http://[::1]:9300"}, MetricsAddress{false, {"::1", 9300}}, {}, ""},
      {{"--metrics", "https://0.0.0.0:9300", "--config", tls_files},
       MetricsAddress{true, {"0.0.0.0", 9300}},
       {},
       ""},
      {{"--config", keys},
       MetricsAddress{false, {"::1", 9300}},
       {"/usr/bin/mail", "-s", "corvexd alert", "ops@example.org"},
       ""},
      // The command line wins over the file's keys.
      {{"--config", keys, "--metrics", "http://127.0.0.1:9400", "--on-event", "/bin/true"},
       MetricsAddress{false, {"127.0.0.1", 9400}},
       {"/bin/true"},
       ""},
      {{"--metrics", "http://0.0.0.0:9300"},
       std::nullopt,
       {},
       "--metrics http://0.0.0.0:9300" + loopback_only},
      {{"--metrics", "http://127.0.0.2:9300"},
       std::nullopt,
       {},
       "--metrics http://127.0.0.2:9300" + loopback_only},
      {{"--metrics", "http://studio.example.net:9300"},
       std::nullopt,
       {},
       "--metrics http://studio.example.net:9300" + loopback_only},
      {{"--metrics", "https://0.0.0.0:9300"},
       std::nullopt,
       {},
       "--metrics https://HOST:PORT needs --tls-cert, --tls-key and --tokens"},
      {{"--metrics", "tcp://127.0.0.1:9300"},
       std::nullopt,
       {},
       "--metrics tcp://127.0.0.1:9300: must be http://HOST:PORT (loopback) or https://HOST:PORT"},
      {{"--metrics", "http://127.0.0.1"},
       std::nullopt,
       {},
       "--metrics http://127.0.0.1: the port number is missing: http://HOST:PORT"},
      {{"--metrics", "http://127.0.0.1:9300/metrics"},
       std::nullopt,
       {},
       "--metrics http://127.0.0.1:9300/metrics: "},
      {{"--on-event", "/usr/bin/mail -s \"unclosed"},
       std::nullopt,
       {},
       "--on-event: a double quote is not closed"},
      {{"--on-event", "  "}, std::nullopt, {}, "--on-event: names no program"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    std::vector<std::string> args = {"--port", "Com1", "--listen", "unix:/tmp/s.sock"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ServiceParse parse = ParseServiceArguments(args);
    if (!row.error.empty()) {
      EXPECT_FALSE(parse.options.has_value());
      EXPECT_EQ(parse.error.substr(0, row.error.size()), row.error) << parse.error;
      continue;
    }
    ASSERT_TRUE(parse.options.has_value()) << parse.error;
    EXPECT_EQ(parse.options->settings.metrics, row.metrics);
    EXPECT_EQ(parse.options->settings.on_event, row.on_event);
  }
}

// The web page's addresses: https anywhere with the certificate, key and
// tokens; plain http on the loopback only (a reverse proxy in front), with
// the tokens its login takes; the session's hours.
TEST_F(ServiceArguments, WebListenAndSessionHours) {
  const std::string tls_files =
      File("web-tls.conf", "tls-cert = c.pem\ntls-key = k.pem\ntokens = t\n");
  const std::string keys = File("web-keys.conf",
                                "port = Com1\nlisten = https://[::]:8443\nweb-session-hours = 8\n"
                                "tls-cert = c.pem\ntls-key = k.pem\ntokens = t\n");
  struct Row {
    std::vector<std::string> args;
    std::vector<WebAddress> web;
    int hours = 12;
    std::string error;  // refused with this, or taken
  };
  const std::string loopback_only =
      ": plain http only on the loopback (127.0.0.1, ::1, localhost); a reverse proxy in front "
      "of it, or https:// with --tls-cert, --tls-key and --tokens";
  const std::vector<Row> rows = {
      {{"--listen", "https://0.0.0.0:8443", "--config", tls_files},
       {WebAddress{true, {"0.0.0.0", 8443}}},
       12,
       ""},
      {{"--listen", "HTTPS://station.example.net:0", "--config", tls_files},
       {WebAddress{true, {"station.example.net", 0}}},
       12,
       ""},
      {{"--listen", "http://127.0.0.1:8080", "--tokens", "t", "--web-session-hours", "1"},
       {WebAddress{false, {"127.0.0.1", 8080}}},
       1,
       ""},
      {{"--listen=http://[::1]:8080", "--tokens", "t", "--web-session-hours=720"},
       {WebAddress{false, {"::1", 8080}}},
       720,
       ""},
      {{"--config", keys}, {WebAddress{true, {"::", 8443}}}, 8, ""},
      // The command line's --listen replaces the file's, its hours win.
      {{"--config", keys, "--listen", "http://localhost:8080", "--web-session-hours", "2"},
       {WebAddress{false, {"localhost", 8080}}},
       2,
       ""},
      {{"--listen", "http://0.0.0.0:8080", "--tokens", "t"},
       {},
       12,
       "--listen http://0.0.0.0:8080" + loopback_only},
      {{"--listen", "http://192.0.2.10:8080", "--tokens", "t"},
       {},
       12,
       "--listen http://192.0.2.10:8080" + loopback_only},
      {{"--listen", "https://0.0.0.0:8443"},
       {},
       12,
       "--listen https://HOST:PORT needs --tls-cert, --tls-key and --tokens"},
      {{"--listen", "http://127.0.0.1:8080"},
       {},
       12,
       "--listen http://127.0.0.1:PORT needs --tokens: the page's login takes a token"},
      {{"--listen", "http://127.0.0.1"},
       {},
       12,
       "--listen http://127.0.0.1: the port number is missing: http://HOST:PORT"},
      {{"--listen", "http://127.0.0.1:8080", "--tokens", "t", "--web-session-hours", "0"},
       {},
       12,
       "--web-session-hours must be a number of hours from 1 to 720"},
      {{"--listen", "http://127.0.0.1:8080", "--tokens", "t", "--web-session-hours", "721"},
       {},
       12,
       "--web-session-hours must be a number of hours from 1 to 720"},
      {{"--listen", "http://127.0.0.1:8080", "--tokens", "t", "--web-session-hours", "12h"},
       {},
       12,
       "--web-session-hours must be a number of hours from 1 to 720"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.size() > 1 ? row.args[1] : row.args.front());
    std::vector<std::string> args = {"--port", "Com1"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ServiceParse parse = ParseServiceArguments(args);
    if (!row.error.empty()) {
      EXPECT_FALSE(parse.options.has_value());
      EXPECT_EQ(parse.error, row.error);
      continue;
    }
    ASSERT_TRUE(parse.options.has_value()) << parse.error;
    EXPECT_EQ(parse.options->settings.web_listen, row.web);
    EXPECT_EQ(parse.options->settings.web_session_hours, row.hours);
    // A web address alone is where clients reach the service.
    EXPECT_TRUE(parse.options->settings.listen.empty());
  }
}

// A connect-code file that someone else could read, change or give away:
// others with any right to it, another user as its owner, an access control
// list. Rows the machine cannot set up (a chown without root, a file system
// without lists) are skipped.
TEST_F(ServiceArguments, ConnectCodeFileOnlyTheServiceCanRead) {
  struct Row {
    const char* name;
    std::function<bool(const std::string& path)> make;  // false: cannot be set up here
    std::string error;
  };
  const std::vector<Row> rows = {
      {"others may write", [](const std::string& path) { return ::chmod(path.c_str(), 0602) == 0; },
       "others may read it"},
      {"others may run it",
       [](const std::string& path) { return ::chmod(path.c_str(), 0641) == 0; },
       "others may read it"},
      {"another user's",
       [](const std::string& path) {
         return ::geteuid() == 0 && ::chown(path.c_str(), 65534, 0) == 0;
       },
       "it belongs to another user"},
      {"an access control list granting a user read",
       [](const std::string& path) {
         // The list as the kernel keeps it: version 2, then (tag, rights,
         // id) for the owner, user 65534, the group, the mask and others.
         const std::uint32_t version = 2;
         const struct {
           std::uint16_t tag, rights;
           std::uint32_t id;
         } entries[] = {{0x01, 6, 0}, {0x02, 4, 65534}, {0x04, 4, 0}, {0x10, 4, 0}, {0x20, 0, 0}};
         std::string blob(reinterpret_cast<const char*>(&version), sizeof version);
         blob.append(reinterpret_cast<const char*>(entries), sizeof entries);
         return ::setxattr(path.c_str(), "system.posix_acl_access", blob.data(), blob.size(), 0) ==
                0;
       },
       "it has an access control list"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = File(std::string("code-") + row.name, "ab%12\n", 0640);
    if (!row.make(path)) {
      std::printf("skipped: %s cannot be set up here\n", row.name);
      continue;
    }
    const ServiceParse parse = ParseServiceArguments(
        {"--port", "Com1", "--connect-code-file", path, "--listen", "unix:/tmp/s.sock"});
    EXPECT_FALSE(parse.options.has_value());
    EXPECT_TRUE(parse.error.starts_with("--connect-code-file: " + row.error)) << parse.error;
  }
}

TEST_F(ServiceArguments, Refusals) {
  const std::string open_code = File("open-code", "ab%12\n", 0644);
  const std::string short_code = File("short-code", "abc\n", 0600);
  const std::string with_code = File("with-code.conf", "port = Com1\nconnect-code = ab%12\n");
  const std::string unknown = File("unknown.conf", "port = Com1\ncolour = blue\n");
  const std::string no_equals = File("no-equals.conf", "port Com1\n");
  const std::string listen = "unix:/tmp/s.sock";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--listen", listen}, "--port is needed"},
      {{"--port", "Com1"}, "--listen unix:PATH is needed"},
      {{"--port", "Com1", "--listen", "tcp://0.0.0.0:7000"},
       "--listen tcp://0.0.0.0:7000: the network is reached only over TLS (tls://HOST:PORT with "
       "--tls-cert, --tls-key and --tokens); tcp:// is what clients use for a serial device "
       "server"},
      {{"--port", "Com1", "--listen", "udp://0.0.0.0:7000"},
       "--listen must be unix:PATH (a local socket) or tls://HOST:PORT, not udp://0.0.0.0:7000"},
      {{"--port", "Com1", "--listen", "tls://0.0.0.0:7000", "--tls-cert", "c.pem"},
       "--listen tls://HOST:PORT needs --tls-cert, --tls-key and --tokens"},
      {{"--port", "Com1", "--listen", "tls://0.0.0.0"},
       "--listen tls://0.0.0.0: the port number is missing: tls://HOST:PORT"},
      {{"--port", "Com1", "--listen", "unix:"}, "--listen unix:: the socket path is missing"},
      {{"--port", "unix:/tmp/other.sock", "--listen", listen},
       "--port must be the encoder's line, not a station service"},
      {{"--port", "Com1", "--baud", "1200", "--listen", listen}, "--baud must be 2400"},
      {{"--port", "Com1", "--charset", "utf-8", "--listen", listen}, "--charset must be"},
      {{"--port", "Com1", "--connect-code-file", open_code, "--listen", listen},
       "--connect-code-file: others may read it"},
      {{"--port", "Com1", "--connect-code-file", short_code, "--listen", listen},
       "--connect-code-file: must hold a connect code of 5 ASCII characters"},
      {{"--port", "Com1", "--connect-code", "abcde", "--connect-code-file", short_code},
       "--connect-code and --connect-code-file exclude each other"},
      {{"--config", with_code, "--listen", listen},
       with_code + " line 2: connect-code is not taken from a settings file"},
      {{"--config", unknown, "--listen", listen}, unknown + " line 2: unknown setting colour"},
      {{"--config", no_equals, "--listen", listen}, no_equals + " line 1: not \"key = value\""},
      {{"--config", "/nonexistent/corvexd.conf"},
       "--config /nonexistent/corvexd.conf: cannot be read"},
      {{"--port", "Com1", "--listen", listen, "--stall-ms", "0"}, "--stall-ms must be a number"},
      {{"--port", "Com1", "--listen", listen, "--colour", "blue"}, "unknown option --colour"},
      {{"--port"}, "--port needs a value"},
      {{"Com1"}, "unexpected argument Com1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const ServiceParse parse = ParseServiceArguments(c.args);
    EXPECT_FALSE(parse.options.has_value());
    EXPECT_EQ(parse.error.substr(0, c.error.size()), c.error) << parse.error;
  }
}

// What corvexd refuses once its settings read well: a TLS certificate, key
// or token file that cannot be read or holds nothing it can use, a socket
// folder that is not there, a group the system does not know. Each stops
// the service with exit status 4 and one line; a socket made before the
// failure is gone again.
TEST_F(ServiceArguments, StartUpFailures) {
  const QString folder = QString::fromStdString(folder_.path().string());
  ASSERT_TRUE(corvex::testing::MakeAuthority(folder, "ca"));
  ASSERT_TRUE(corvex::testing::MakeServerCertificate(folder, "station", "ca", {"DNS:localhost"}));
  ASSERT_TRUE(corvex::testing::RunOpenssl(
      folder,
      {"pkey", "-in", "station.key", "-aes256", "-passout", "pass:secret", "-out", "locked.key"}));
  const std::string dir = folder_.path().string();
  const std::string cert = dir + "/station.pem";
  const std::string key = dir + "/station.key";
  const std::string locked_key = dir + "/locked.key";
  const std::string tokens = File("tokens", "# nobody yet\n");
  const std::string not_pem = File("not-pem", "not a certificate\n");
  const std::string bad_tokens =
      File("bad-tokens", "op operator " + std::string(64, 'a') + "\nop2 operator\n");
  const std::string upper_hash = File("upper-hash", "op operator " + std::string(64, 'A') + "\n");
  const std::string missing = dir + "/missing";
  const std::string socket = dir + "/s.sock";
  // Every row but the socket's own listens at the network alone, so that
  // the one line said is all the service writes. The certificate is read
  // before anything listens there: the port is never bound.
  const QStringList tls = {"--listen", "tls://127.0.0.1:7720"};
  const auto files = [&](const std::string& c, const std::string& k, const std::string& t) {
    return tls + QStringList{"--tls-cert", QString::fromStdString(c),
                             "--tls-key",  QString::fromStdString(k),
                             "--tokens",   QString::fromStdString(t)};
  };
  // A port bound and never listened at: the metrics cannot have it.
  const corvex::testing::HeldPort held;
  ASSERT_NE(held.port(), 0);
  const QString metrics = QString("http://127.0.0.1:%1").arg(held.port());
  struct Row {
    const char* name;
    QStringList args;
    std::string err;  // all that stderr holds
  };
  const std::vector<Row> rows = {
      {"certificate missing", files(missing, key, tokens),
       "corvexd: --tls-cert " + missing + ": cannot be read\n"},
      {"certificate a folder", files(dir, key, tokens),
       "corvexd: --tls-cert " + dir + ": cannot be read\n"},
      {"certificate not PEM", files(not_pem, key, tokens),
       "corvexd: --tls-cert " + not_pem + ": holds no PEM certificate\n"},
      {"certificate a key", files(key, key, tokens),
       "corvexd: --tls-cert " + key + ": holds no PEM certificate\n"},
      {"key missing", files(cert, missing, tokens),
       "corvexd: --tls-key " + missing + ": cannot be read\n"},
      {"key a certificate", files(cert, cert, tokens),
       "corvexd: --tls-key " + cert + ": holds no PEM private key (RSA or EC)\n"},
      {"key behind a passphrase", files(cert, locked_key, tokens),
       "corvexd: --tls-key " + locked_key + ": holds no PEM private key (RSA or EC)\n"},
      {"tokens missing", files(cert, key, missing),
       "corvexd: --tokens " + missing + ": cannot be read\n"},
      {"tokens with a faulty line", files(cert, key, bad_tokens),
       "corvexd: --tokens " + bad_tokens + " line 2: not \"NAME ROLE SHA256\"\n"},
      {"tokens with an upper-case hash", files(cert, key, upper_hash),
       "corvexd: --tokens " + upper_hash +
           " line 1: the hash must be 64 lowercase hex digits (SHA-256)\n"},
      {"socket folder missing",
       {"--listen", QString::fromStdString("unix:" + missing + "/s.sock")},
       "corvexd: cannot listen at unix:" + missing + "/s.sock: the folder " + missing +
           ": No such file or directory\n"},
      {"socket group unknown",
       {"--listen", QString::fromStdString("unix:" + socket), "--socket-group",
        "corvex-no-such-group"},
       "corvexd: --socket-group corvex-no-such-group: no such group\n"},
      {"a socket, then the metrics' port taken",
       {"--listen", QString::fromStdString("unix:" + socket), "--metrics", metrics},
       "listening at unix:" + socket + "\ncorvexd: cannot listen at --metrics " +
           metrics.toStdString() + ": address in use\n"},
      {"metrics over https, certificate missing",
       QStringList{"--listen", QString::fromStdString("unix:" + socket), "--metrics",
                   "https://127.0.0.1:0", "--tls-cert", QString::fromStdString(missing),
                   "--tls-key", QString::fromStdString(key), "--tokens",
                   QString::fromStdString(tokens)},
       "listening at unix:" + socket + "\ncorvexd: --tls-cert " + missing + ": cannot be read\n"},
      {"a socket, then a certificate missing",
       QStringList{"--listen", QString::fromStdString("unix:" + socket)} +
           files(missing, key, tokens),
       "listening at unix:" + socket + "\ncorvexd: --tls-cert " + missing + ": cannot be read\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QProcess corvexd;
    // A tcp:// line has no device whose group the socket would take: the
    // service says nothing about groups unless a row names one.
    corvexd.start(QStringLiteral(CORVEXD_PATH),
                  QStringList{"--port", "tcp://127.0.0.1:9"} + row.args);
    ASSERT_TRUE(corvexd.waitForFinished(60000));
    EXPECT_EQ(corvexd.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(corvexd.exitCode(), 4);
    EXPECT_EQ(corvexd.readAllStandardError().toStdString(), row.err);
    EXPECT_TRUE(corvexd.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(std::filesystem::exists(socket));
  }
}

}  // namespace
}  // namespace corvex::station
