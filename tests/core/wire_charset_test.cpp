// PS segments and RadioText texts on the line under each wire setting,
// against a small encoder that keeps the bytes it is sent and answers reads
// with them: windows-1252 sends the bytes as they are, rds sends the RDS
// codes and reads them back; a read that meets codes Windows-1252 lacks
// keeps base letters and names each place once the read has succeeded.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "core/charset/charset.h"
#include "core/operations/transactions.h"
#include "fakes.h"
#include "memory_encoder.h"

namespace corvex {
namespace {

using testing::FakeRig;
using testing::MemoryEncoder;

std::string W(std::string_view utf8) { return Utf8ToWindows1252(utf8).value(); }

// A blank encoder: a segment or an entry nobody wrote reads as not in use,
// both switches as on.
std::optional<std::string> Blank(const Bytes& request) {
  switch (static_cast<Command>(request[1])) {
    case Command::kPsSegment:
      return std::string(1, static_cast<char>(request[3])) + "00        ";
    case Command::kRadioTextEntry:
      return "00" + std::string(64, ' ');
    case Command::kEnableFlag:
      return "0101";
    default:
      return std::nullopt;
  }
}

struct Rig {
  FakeRig fake;
  MemoryEncoder encoder;
  Session session;
  Rig() {
    encoder.unwritten = Blank;
    encoder.AnswerOn(fake);
  }
  // The encoder answers `answered` more frames, then none.
  void SilentAfter(int answered) {
    encoder.silent = [answered](const Bytes&) mutable { return answered-- <= 0; };
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    for (const std::string& e : fake.ui.events) {
      if (e.rfind("status:", 0) == 0 && e != "status:Ready" && e.rfind("status:Working", 0) != 0) {
        notes.push_back(e.substr(7));
      }
    }
    return notes;
  }
};

TEST(WireCharset, PsAndRadioTextGoOutAsTheSettingSays) {
  struct Case {
    WireCharset charset;
    std::string segment_bytes;  // the eight characters on the line
    std::string entry_bytes;    // the first characters of the entry
  };
  const Case cases[] = {
      {WireCharset::kWindows1252, "Caf\xE9    ",
       "It\x92s \x80"
       "5"},
      {WireCharset::kRds, "Caf\x82    ",
       "It's \xA9"
       "5"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.session.link.charset = c.charset;
    rig.session.config.ps.Segment(2, 4) = W("Café");
    rig.session.config.radiotext.grid.At(1, 1) = "10";
    rig.session.config.radiotext.grid.At(1, 2) = W("It’s €5");
    const EncoderConfig before = rig.session.config;
    ASSERT_TRUE(SendPSN(rig.fake.ports, rig.session, 2));
    ASSERT_TRUE(SendRadioText(rig.fake.ports, rig.session));
    EXPECT_EQ(rig.encoder.held.at(MemoryEncoder::Segment(4, 2)), "201" + c.segment_bytes);
    EXPECT_EQ(rig.encoder.held.at(MemoryEncoder::Item(Command::kRadioTextEntry, 0))
                  .substr(0, 2 + c.entry_bytes.size()),
              "10" + c.entry_bytes);
    EXPECT_EQ(rig.session.config, before) << "sending leaves the texts as typed";
  }
}

TEST(WireCharset, RdsReadsBackWhatItSent) {
  Rig rig;
  rig.session.link.charset = WireCharset::kRds;
  rig.session.config.ps.Segment(0, 0) = W("Grüße");
  rig.session.config.ps.Segment(0, 1) = W("$ ½ § ß");
  rig.session.config.radiotext.grid.At(3, 1) = "07";
  rig.session.config.radiotext.grid.At(3, 2) = W("Zürich ° Škoda");
  ASSERT_TRUE(SendPSN(rig.fake.ports, rig.session, 0));
  ASSERT_TRUE(SendRadioText(rig.fake.ports, rig.session));

  Session back;
  back.link.charset = WireCharset::kRds;
  ASSERT_TRUE(ReadPSN(rig.fake.ports, back, 0));
  ASSERT_TRUE(ReadRadioText(rig.fake.ports, back));
  EXPECT_EQ(back.config.ps.Segment(0, 0), W("Grüße   "));
  EXPECT_EQ(back.config.ps.Segment(0, 1), W("$ ½ § ß "));
  EXPECT_EQ(back.config.radiotext.grid.At(3, 2).substr(0, 14), W("Zürich ° Škoda"));
  EXPECT_TRUE(rig.Notes().empty());
}

TEST(WireCharset, ReadKeepsBaseLettersAndNamesEachPlace) {
  Rig rig;
  // What another program left on the encoder: ő and ń, and an α.
  rig.encoder.held[MemoryEncoder::Segment(2, 5)] = "505Gda\xB6sk  ";
  rig.encoder.held[MemoryEncoder::Item(Command::kRadioTextEntry, 9)] =
      "12Pet\xA7"
      "fi \xA1";
  rig.encoder.held[MemoryEncoder::Item(Command::kRadioTextEntry, 9)].resize(66, ' ');

  Session read;
  read.link.charset = WireCharset::kRds;
  ASSERT_TRUE(ReadPSN(rig.fake.ports, read, 5));
  ASSERT_TRUE(ReadRadioText(rig.fake.ports, read));
  EXPECT_EQ(read.config.ps.Segment(5, 2), "Gdansk  ");
  EXPECT_EQ(read.config.radiotext.grid.At(10, 2).substr(0, 9), "Petofi ? ");
  const std::vector<std::string> want{"PSN page 6 segment 3: \"Gdańsk\" read as \"Gdansk\"",
                                      "Radiotext entry 10: \"Petőfi α\" read as \"Petofi ?\""};
  EXPECT_EQ(rig.Notes(), want);

  // Under windows-1252 the same bytes are kept as they are, without a note.
  Rig plain;
  plain.encoder.held = rig.encoder.held;
  Session as_is;
  ASSERT_TRUE(ReadPSN(plain.fake.ports, as_is, 5));
  EXPECT_EQ(as_is.config.ps.Segment(5, 2), "Gda\xB6sk  ");
  EXPECT_TRUE(plain.Notes().empty());
}

TEST(WireCharset, AFailedReadNamesNothing) {
  Rig rig;
  rig.encoder.held[MemoryEncoder::Segment(0, 0)] = "005\xB6\xB6\xB6     ";
  rig.encoder.held[MemoryEncoder::Segment(0, 0)].resize(11, ' ');
  rig.SilentAfter(2 + 10);  // ENQ, connect, ten segments, then silence
  Session read;
  read.link.charset = WireCharset::kRds;
  EXPECT_FALSE(ReadPSN(rig.fake.ports, read, 0));
  EXPECT_TRUE(read.config.ps.Segment(0, 0).empty()) << "the page is as it was";
  EXPECT_TRUE(rig.Notes().empty());
}

TEST(ActivePage, MakeActiveIsRememberedOnlyWhenTheEncoderTookIt) {
  Rig rig;
  ASSERT_TRUE(ActivatePsPage(rig.fake.ports, rig.session, 3));
  EXPECT_EQ(rig.session.active_page, 3);

  rig.SilentAfter(2);  // link check and connect only
  EXPECT_FALSE(ActivatePsPage(rig.fake.ports, rig.session, 7));
  EXPECT_EQ(rig.session.active_page, 3);
}

}  // namespace
}  // namespace corvex
