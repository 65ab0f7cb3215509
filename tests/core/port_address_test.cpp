// Reading a port name: serial names pass through untouched, tcp:// names
// give a host and a port or a one-line reason.

#include "core/link/network_names.h"

#include <gtest/gtest.h>

#include <string>

namespace corvex {
namespace {

TEST(PortAddress, SerialNamesAreNoNetworkPorts) {
  for (const char* name : {"Com1", "com4", "/dev/ttyUSB0", "COM7", "", "tcp:/host:1", "tcp:host:1",
                           "udp://host:1", "/dev/tcp://x:1", " tcp://host:1"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsNetworkPortName(name));
    const PortAddressResult result = ParsePortAddress(name);
    EXPECT_FALSE(result.network.has_value());
    EXPECT_TRUE(result.error.empty());
  }
}

TEST(PortAddress, ReadsWellFormedAddresses) {
  struct Case {
    const char* name;
    const char* host;
    int port;
    const char* canonical;
  };
  // The scheme is read in any case and written back in lowercase. Leading zeros of the port are
  // dropped. IPv6 hosts are stored without brackets and written back with them.
  const Case cases[] = {
      {"tcp://127.0.0.1:4001", "127.0.0.1", 4001, "tcp://127.0.0.1:4001"},
      {"TCP://encoder.studio.lan:1", "encoder.studio.lan", 1, "tcp://encoder.studio.lan:1"},
      {"Tcp://moxa-1:65535", "moxa-1", 65535, "tcp://moxa-1:65535"},
      {"tcp://localhost:04001", "localhost", 4001, "tcp://localhost:4001"},
      {"tcp://[::1]:4001", "::1", 4001, "tcp://[::1]:4001"},
      {"tcp://[fe80::1:2]:23", "fe80::1:2", 23, "tcp://[fe80::1:2]:23"},
      {"tcp://[2001:db8:0:0:0:0:0:1]:10", "2001:db8:0:0:0:0:0:1", 10,
       "tcp://[2001:db8:0:0:0:0:0:1]:10"},
      {"tcp://[::ffff:192.0.2.1]:4001", "::ffff:192.0.2.1", 4001, "tcp://[::ffff:192.0.2.1]:4001"},
      {"tcp://[::]:4001", "::", 4001, "tcp://[::]:4001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsNetworkPortName(c.name));
    const PortAddressResult result = ParsePortAddress(c.name);
    // On failure the reason is printed, and the following lines are skipped, since they
    // dereference network.
    ASSERT_TRUE(result.network.has_value()) << result.error;
    EXPECT_EQ(result.network->host, c.host);
    EXPECT_EQ(result.network->port, c.port);
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(NetworkPortName(*result.network), c.canonical);
    // The canonical name reads back as the same address.
    EXPECT_EQ(ParsePortAddress(NetworkPortName(*result.network)).network, result.network);
  }
}

TEST(PortAddress, RefusesMalformedAddressesWithAReason) {
  struct Case {
    const char* name;
    const char* reason_part;  // a word the reason must carry
  };
  // Ports outside 1 to 65535 are refused, including zero, a sign, letters and digits past any
  // integer width. An IPv6 address has to be in brackets, and a zone suffix or an IPv4 part above
  // 255 fails as IPv6.
  const Case cases[] = {
      {"tcp://", "tcp://HOST:PORT"},
      {"tcp://host", "port number is missing"},
      {"tcp://host:", "missing after the colon"},
      {"tcp://:4001", "host is missing"},
      {"tcp://host:0", "1 to 65535"},
      {"tcp://host:65536", "1 to 65535"},
      {"tcp://host:000", "1 to 65535"},
      {"tcp://host:99999999999999999999", "1 to 65535"},
      {"tcp://host:-1", "1 to 65535"},
      {"tcp://host:+1", "1 to 65535"},
      {"tcp://host:4001/", "nothing may follow"},
      {"tcp://host:4001 ", "nothing may follow"},
      {"tcp://host:40x1", "1 to 65535"},
      {"tcp://::1:4001", "brackets"},
      {"tcp://fe80::1:4001", "brackets"},
      {"tcp://[::1]", "port number is missing"},
      {"tcp://[::1]4001", "port number is missing"},
      {"tcp://[::1:4001", "closing ]"},
      {"tcp://[]:4001", "IPv6"},
      {"tcp://[host]:4001", "IPv6"},
      {"tcp://[1:2:3:4:5:6:7:8:9]:4001", "IPv6"},
      {"tcp://[1::2::3]:4001", "IPv6"},
      {"tcp://[12345::1]:4001", "IPv6"},
      {"tcp://[::1%eth0]:4001", "IPv6"},
      {"tcp://[::ffff:300.0.0.1]:4001", "IPv6"},
      {"tcp://bad_host:4001", "host name"},
      {"tcp://-host:4001", "host name"},
      {"tcp://host-:4001", "host name"},
      {"tcp://a..b:4001", "host name"},
      {"tcp://.host:4001", "host name"},
      {"tcp://host.:4001", "host name"},
      {"tcp://user@host:4001", "host name"},
      {"tcp://h\xc3\xa9te:4001", "host name"},
      {"tcp://ho st:4001", "host name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsNetworkPortName(c.name));
    const PortAddressResult result = ParsePortAddress(c.name);
    EXPECT_FALSE(result.network.has_value());
    EXPECT_NE(result.error.find(c.reason_part), std::string::npos) << result.error;
    // The reason has to fit on one line.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

TEST(PortAddress, HostNameLengthLimits) {
  // 63 characters is the longest label a host name may have; 64 is refused.
  const std::string label63(63, 'a');
  const std::string label64(64, 'a');
  EXPECT_TRUE(ParsePortAddress("tcp://" + label63 + ".lan:1").network.has_value());
  EXPECT_FALSE(ParsePortAddress("tcp://" + label64 + ".lan:1").network.has_value());
  // 4 labels of 63 and their 3 dots: 255 characters, past the 253 DNS carries.
  const std::string long_name = label63 + "." + label63 + "." + label63 + "." + label63;
  EXPECT_FALSE(ParsePortAddress("tcp://" + long_name + ":1").network.has_value());
  // Dropping two characters leaves 253, the longest name accepted.
  EXPECT_TRUE(ParsePortAddress("tcp://" + long_name.substr(2) + ":1").network.has_value());
}

}  // namespace
}  // namespace corvex
