// The link settings as text, one table per setting: what is taken, what is
// refused and why, and that the printed form reads back to the same value.
// The command line, the window, fleet files, state files and the remembered
// settings all read through these functions, so a row here holds for each.

#include "core/link/link_settings_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "port_named.h"

namespace corvex {
namespace {

// Every kind of address, read once from its name and named back: the parts
// read, the name as every message, file and remembered setting prints it
// (the name as given, also where it is not the standard form), and the
// standard name the window keeps. Each name and each standard name reads
// back to the same address, so a name survives any number of trips through
// a file or the remembered settings.
TEST(LinkSettingsText, PortAddressReadOnceAndNamedBack) {
  struct Case {
    std::string name;
    PortAddress address;   // the parts, without the spelling
    std::string standard;  // PortAddressText of the address made from its parts
  };
  const std::vector<Case> cases = {
      // Serial devices: the name itself, never the device it stands for.
      {"Com1", PortAddress::Serial("Com1"), "Com1"},
      {"com4", PortAddress::Serial("com4"), "com4"},
      {"/dev/ttyUSB0", PortAddress::Serial("/dev/ttyUSB0"), "/dev/ttyUSB0"},
      {"/dev/serial/by-id/usb-FTDI_x-if00-port0",
       PortAddress::Serial("/dev/serial/by-id/usb-FTDI_x-if00-port0"),
       "/dev/serial/by-id/usb-FTDI_x-if00-port0"},
      // A scheme the program does not know is a device's name like any other.
      {"udp://host:1", PortAddress::Serial("udp://host:1"), "udp://host:1"},
      {" tcp://host:1", PortAddress::Serial(" tcp://host:1"), " tcp://host:1"},
      // Only the scheme at the very start names the service.
      {"/tmp/unix:x", PortAddress::Serial("/tmp/unix:x"), "/tmp/unix:x"},
      // Serial device servers.
      {"tcp://127.0.0.1:4001", PortAddress::Tcp({"127.0.0.1", 4001}), "tcp://127.0.0.1:4001"},
      {"tcp://[::1]:4001", PortAddress::Tcp({"::1", 4001}), "tcp://[::1]:4001"},
      {"TCP://Encoder.lan:04001", PortAddress::Tcp({"Encoder.lan", 4001}),
       "tcp://Encoder.lan:4001"},
      // Station services, here and across the network.
      {"unix:/run/corvex/studio1.sock", PortAddress::Station("/run/corvex/studio1.sock"),
       "unix:/run/corvex/studio1.sock"},
      {"UNIX:relative.sock", PortAddress::Station("relative.sock"), "unix:relative.sock"},
      {"unix:/tmp/a b.sock", PortAddress::Station("/tmp/a b.sock"), "unix:/tmp/a b.sock"},
      {"corvex://studio.example:7443", PortAddress::RemoteStation({"studio.example", 7443}),
       "corvex://studio.example:7443"},
      {"Corvex://Studio.example:07443", PortAddress::RemoteStation({"Studio.example", 7443}),
       "corvex://Studio.example:7443"},
      {"corvex://[2001:db8::7]:7443", PortAddress::RemoteStation({"2001:db8::7", 7443}),
       "corvex://[2001:db8::7]:7443"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PortAddressRead read = ReadPortAddress(c.name);
    ASSERT_TRUE(read.address.has_value()) << read.reason;
    EXPECT_TRUE(read.reason.empty());
    const PortAddress& address = *read.address;
    EXPECT_EQ(address.Canonical(), c.address);
    EXPECT_EQ(address.IsStation(),
              c.address.kind == PortKind::kStation || c.address.kind == PortKind::kRemoteStation);
    // Named back exactly as given; a name in the standard form keeps no
    // spelling of its own.
    EXPECT_EQ(PortAddressText(address), c.name);
    EXPECT_EQ(address.written.empty(), c.name == c.standard);
    EXPECT_EQ(PortAddressText(c.address), c.standard);
    EXPECT_EQ(PortAddressText(address.Canonical()), c.standard);
    EXPECT_EQ(ReadPortAddress(PortAddressText(address)).address, address);
    EXPECT_EQ(ReadPortAddress(c.standard).address, c.address);
    // Through the settings by key, as options and files take it.
    LinkSettings link;
    ASSERT_TRUE(ReadLinkSetting(LinkKey::kPort, c.name, link).taken());
    EXPECT_EQ(link.port, address);
    EXPECT_EQ(LinkSettingText(LinkKey::kPort, link), c.name);
  }
  // Two spellings of one line stay two choices, as two names always were;
  // the same line in the window's standard form is one.
  const PortAddress upper = *ReadPortAddress("TCP://h:1").address;
  const PortAddress lower = *ReadPortAddress("tcp://h:1").address;
  EXPECT_NE(upper, lower);
  EXPECT_EQ(upper.Canonical(), lower);
}

// Where a station service is reached: its socket's path, or a remote
// station's whole name as given; nothing for the other ports.
TEST(LinkSettingsText, StationAddressOf) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"unix:/run/corvex/studio1.sock", "/run/corvex/studio1.sock"},
      {"UNIX:/run/corvex/studio1.sock", "/run/corvex/studio1.sock"},
      {"corvex://studio.example:7443", "corvex://studio.example:7443"},
      {"CORVEX://studio.example:7443", "CORVEX://studio.example:7443"},
      {"tcp://h:1", ""},
      {"Com1", ""},
  };
  for (const auto& [port, address] : cases) {
    EXPECT_EQ(StationAddressOf(*ReadPortAddress(port).address), address) << port;
  }
}

TEST(LinkSettingsText, PortAddressRefusals) {
  struct Case {
    std::string name;
    bool empty;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", true, "needs a port name"},
      {"tcp://", false, "a network port needs a host and a port: tcp://HOST:PORT"},
      {"tcp://host", false, "the port number is missing: tcp://HOST:PORT"},
      {"tcp://host:0", false, "the port must be a number from 1 to 65535"},
      // Port 0 is a listener's (a free port of the system's choice): a
      // client has nothing to connect to there.
      {"tcp://host:000", false, "the port must be a number from 1 to 65535"},
      {"corvex://studio:0", false, "the port must be a number from 1 to 65535"},
      {"tcp://[::1:4001", false, "the IPv6 address lacks its closing ]"},
      {"unix:", false, "the socket path is missing: unix:PATH"},
      {"corvex://", false, "a network port needs a host and a port: corvex://HOST:PORT"},
      {"corvex://[::1:7443", false, "the IPv6 address lacks its closing ]"},
      {std::string("unix:/a\0b", 10), false, "the socket path holds a NUL character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PortAddressRead read = ReadPortAddress(c.name);
    EXPECT_FALSE(read.address.has_value());
    EXPECT_EQ(read.empty, c.empty);
    EXPECT_EQ(read.reason, c.reason);
  }
}

TEST(LinkSettingsText, BaudRates) {
  struct Case {
    std::string text;
    int baud;  // 0: refused
  };
  const std::vector<Case> cases = {
      {"2400", 2400},
      {"4800", 4800},
      {"9600", 9600},
      {"19200", 19200},
      {"09600", 9600},
      {"+9600", 9600},
      {" 9600\t", 9600},
      {"\t+19200\r\n", 19200},
      {"", 0},
      {" ", 0},
      {"9601", 0},
      {"115200", 0},
      {"-9600", 0},
      {"++9600", 0},
      {"+ 9600", 0},
      {"9 600", 0},
      {"9600.0", 0},
      {"0x2580", 0},
      {"96OO", 0},
      {"99999999999999999999", 0},
      {"\xC2\xA0"
       "9600",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<int> baud = ReadBaud(c.text);
    EXPECT_EQ(baud.value_or(0), c.baud);
    if (baud) {
      EXPECT_EQ(ReadBaud(BaudText(*baud)), baud);
    }
  }
  for (const int baud : kBaudRates) EXPECT_TRUE(IsSupportedBaud(baud));
  EXPECT_FALSE(IsSupportedBaud(0));
  EXPECT_FALSE(IsSupportedBaud(38400));
}

TEST(LinkSettingsText, ConnectCodes) {
  for (const char* code : {"%%%%%", "AB12C", "     ", "a\x01z\x7F!"}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(IsConnectCode(code));
  }
  for (const std::string& code :
       {std::string(), std::string("ABCD"), std::string("ABCDEF"), std::string("AB\xC3\xA9"),
        std::string("ABCD\x80"), std::string("AB\0CD\0", 6)}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(IsConnectCode(code));
  }
  // Five bytes that include a NUL are five ASCII characters.
  EXPECT_TRUE(IsConnectCode(std::string("AB\0CD", 5)));
}

TEST(LinkSettingsText, CharsetNamesInAnyLetterCase) {
  struct Case {
    std::string text;
    std::optional<WireCharset> charset;
  };
  const std::vector<Case> cases = {
      {"windows-1252", WireCharset::kWindows1252},
      {"Windows-1252", WireCharset::kWindows1252},
      {"WINDOWS-1252", WireCharset::kWindows1252},
      {"rds", WireCharset::kRds},
      {"RDS", WireCharset::kRds},
      {"rDs", WireCharset::kRds},
      {"", std::nullopt},
      {"utf-8", std::nullopt},
      {"windows1252", std::nullopt},
      {" rds", std::nullopt},
      {"rds ", std::nullopt},
      {"cp1252", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCharset(c.text), c.charset);
  }
  for (const WireCharset charset : {WireCharset::kWindows1252, WireCharset::kRds}) {
    EXPECT_EQ(ReadCharset(CharsetName(charset)), charset);
  }
  EXPECT_EQ(CharsetName(WireCharset::kWindows1252), "windows-1252");
  EXPECT_EQ(CharsetName(WireCharset::kRds), "rds");
}

// By key, as the options and files name the settings: what is taken lands in
// its own field only, a refusal leaves the settings as they were, and the
// messages read as the programs print them.
TEST(LinkSettingsText, SettingsByKey) {
  struct Case {
    std::string key;
    std::string value;
    std::string message;       // LinkRefusalText("--" + key, ...); empty: taken
    std::string file_message;  // the same without the value
  };
  const std::vector<Case> cases = {
      {"port", "/dev/ttyS1", "", ""},
      {"port", "tcp://h:1", "", ""},
      {"port", "", "--port needs a port name", "port needs a port name"},
      {"port", "tcp://h", "--port tcp://h: the port number is missing: tcp://HOST:PORT",
       "port: the port number is missing: tcp://HOST:PORT"},
      {"baud", "4800", "", ""},
      {"baud", "4801", "--baud must be 2400, 4800, 9600 or 19200",
       "baud must be 2400, 4800, 9600 or 19200"},
      {"connect-code", "AB12C", "", ""},
      {"connect-code", "SECRET", "--connect-code must be 5 ASCII characters",
       "connect-code must be 5 ASCII characters"},
      {"charset", "RDS", "", ""},
      {"charset", "latin1", "--charset must be windows-1252 or rds",
       "charset must be windows-1252 or rds"},
      {"token-file", "/etc/corvex/studio.token", "", ""},
      {"token-file", "", "--token-file needs a file name", "token-file needs a file name"},
      {"ca-file", "ca.pem", "", ""},
      {"ca-file", "", "--ca-file needs a file name", "ca-file needs a file name"},
      {"port", "corvex://studio.example:7443", "", ""},
      {"port", "corvex://studio.example",
       "--port corvex://studio.example: the port number is "
       "missing: corvex://HOST:PORT",
       "port: the port number is missing: corvex://HOST:PORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + "=" + c.value);
    const std::optional<LinkKey> key = LinkKeyNamed(c.key);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(LinkKeyName(*key), c.key);
    LinkSettings link;
    const LinkSettingRead read = ReadLinkSetting(*key, c.value, link);
    if (c.message.empty()) {
      EXPECT_TRUE(read.taken()) << read.reason;
      // The printed form reads back to the same settings.
      LinkSettings again;
      EXPECT_TRUE(ReadLinkSetting(*key, LinkSettingText(*key, link), again).taken());
      EXPECT_EQ(LinkSettingText(*key, again), LinkSettingText(*key, link));
      for (const LinkKey other : {LinkKey::kPort, LinkKey::kBaud, LinkKey::kConnectCode,
                                  LinkKey::kCharset, LinkKey::kTokenFile, LinkKey::kCaFile}) {
        if (other != *key) {
          EXPECT_EQ(LinkSettingText(other, link), LinkSettingText(other, {}));
        }
      }
      continue;
    }
    EXPECT_FALSE(read.taken());
    EXPECT_EQ(LinkRefusalText("--" + c.key, c.value, read), c.message);
    EXPECT_EQ(LinkRefusalText(c.key, c.value, read, /*show_value=*/false), c.file_message);
    // A refused connect code is never repeated; the settings are untouched.
    if (c.key == "connect-code") {
      EXPECT_EQ(read.reason.find(c.value), std::string::npos);
    }
    for (const LinkKey any : {LinkKey::kPort, LinkKey::kBaud, LinkKey::kConnectCode,
                              LinkKey::kCharset, LinkKey::kTokenFile, LinkKey::kCaFile}) {
      EXPECT_EQ(LinkSettingText(any, link), LinkSettingText(any, {}));
    }
  }
  for (const char* name : {"", "Port", "--port", "connect_code", "settings", "token_file"}) {
    EXPECT_FALSE(LinkKeyNamed(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace corvex
