// The feed's text rules: a message through the rules, the template and the
// cut to the entry; the rule sets of docs/feed.md among them; and the
// refusals of a rules file that is no rules file.

#include "cli/feed/feed_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/charset/charset.h"

namespace corvex::feed {
namespace {

// The entry text (UTF-8 for readability) a message gives, or "(dropped by
// NAME:LINE)".
std::string Through(const std::string& rules_text, const std::string& raw,
                    const std::string& tmpl) {
  // Parse fills error only when it refuses the rules; returning it as "(refused: ...)" makes a
  // case that expected an entry text fail with the reason in view.
  std::string error;
  // "r" is the name Parse puts in front of a line number, which is why the expected drop and error
  // texts read "r:1", "r:2" and so on.
  const std::optional<TextRules> rules = TextRules::Parse(rules_text, "r", error);
  if (!rules) return "(refused: " + error + ")";
  // Apply changes this message in place, so the template later renders the fields as the rules
  // left them, not as they came.
  Message message = ParseMessage(raw);
  std::string dropped_by;
  // Apply returns false once a drop rule matches, with dropped_by set to NAME:LINE; "Velmora
  // station id" stops at "r:2", the quoted "station id" line rule.
  if (!rules->Apply(message, dropped_by)) return "(dropped by " + dropped_by + ")";
  // The template is rendered first, then ToEntryText turns it into Windows-1252 and adds the
  // rules' suffix; converting back to UTF-8 lets the expected strings hold É or … as written.
  return Windows1252ToUtf8(ToEntryText(RenderTemplate(tmpl, message.fields),
                                       WireCharset::kWindows1252, rules->suffix()));
}

// The rule lines of the five rule sets docs/feed.md shows.
const char kStripRadioEdit[] = R"rules(replace /\s*\((Radio|Single) (Edit|Version)\)/i "" title
)rules";
// With no field named, the rule works on the title field and on a plain line alike, as the two
// feat cases show; \1 carries the name after feat.
const char kFeatToFt[] = R"rules(# "Song (feat. Someone)" -> "Song ft. Someone"
replace /\s*\((?:feat\.?|featuring) ([^)]*)\)/i " ft. \1"
)rules";
// The first rule has no i flag, so "Jingle Bells" passes; the third is anchored on both ends
// against the type field, so "ad" drops and "adele" does not.
const char kDropJinglesAndAdverts[] = R"rules(drop /^(JINGLE|ADVERT|SWEEPER)\b/
drop "station id" line
drop /^(ad|jingle)$/ type
)rules";
// title-case capitalizes each word's first letter and lowers the rest: "LA VIE EN ROSE" becomes
// "La Vie En Rose", and "don't" becomes "Don't", not "Don'T".
const char kUpperArtists[] = R"rules(upper artist
title-case title
)rules";
// The suffix is added after the cut, so in the expected texts " | Velmora FM" always stays whole
// while the text before it ends in the "…" mark.
const char kStationSuffix[] = R"rules(cut 40 "…" title
suffix " | Velmora FM"
)rules";

// Each case goes through the whole path once: parse the rules, apply them, render the template,
// make the entry.
TEST(FeedRules, MessagesThroughRulesTemplateAndCut) {
  struct Case {
    std::string rules;
    std::string raw;
    std::string tmpl;
    std::string expected;
  };
  // The title carries "(Radio Edit)" so the first case shows the regex rule removing it together
  // with its leading space.
  const std::string song = "artist=Nena;title=99 Luftballons (Radio Edit)";
  const std::vector<Case> cases = {
      {kStripRadioEdit, song, "{artist} - {title}", "Nena - 99 Luftballons"},
      {kStripRadioEdit, "Nena - 99 Luftballons (single version)", "{line}",
       "Nena - 99 Luftballons"},
      {kStripRadioEdit, "artist=(Radio Edit);title=T", "{artist}: {title}", "(Radio Edit): T"},
      {kFeatToFt, "artist=Daft Punk;title=Get Lucky (feat. Pharrell Williams)", "{title}",
       "Get Lucky ft. Pharrell Williams"},
      {kFeatToFt, "Daft Punk - Get Lucky (Featuring Pharrell)", "{line}",
       "Daft Punk - Get Lucky ft. Pharrell"},
      {kDropJinglesAndAdverts, "JINGLE Velmora FM", "{line}", "(dropped by r:1)"},
      {kDropJinglesAndAdverts, "ADVERT: shoes", "{line}", "(dropped by r:1)"},
      {kDropJinglesAndAdverts, "Our Station ID", "{line}", "Our Station ID"},  // case counts
      {kDropJinglesAndAdverts, "Velmora station id", "{line}", "(dropped by r:2)"},
      {kDropJinglesAndAdverts, "type=ad;title=Sale", "{title}", "(dropped by r:3)"},
      {kDropJinglesAndAdverts, "type=adele;title=Hello", "{title}", "Hello"},
      // Capitals only: a song may well be called so.
      {kDropJinglesAndAdverts, "Jingle Bells - Frank Sinatra", "{line}",
       "Jingle Bells - Frank Sinatra"},
      {kUpperArtists, "artist=Édith Piaf;title=LA VIE EN ROSE", "{artist} - {title}",
       "ÉDITH PIAF - La Vie En Rose"},
      {kUpperArtists, "artist=x;title=don't stop me now", "{title}", "Don't Stop Me Now"},
      // A {line} made of artist and title follows the rules' changes.
      {kUpperArtists, "Queen - bohemian rhapsody", "{line}", "QUEEN - Bohemian Rhapsody"},
      {kStationSuffix, "artist=Queen;title=Bohemian Rhapsody", "{artist} - {title}",
       "Queen - Bohemian Rhapsody | Velmora FM"},
      {kStationSuffix,
       "artist=Wolfgang Amadeus Mozart;title=Eine kleine Nachtmusik (Serenade No. 13 for strings)",
       "{artist} - {title}", "Wolfgang Amadeus Mozart - Eine kleine Nachtmusik… | Velmora FM"},
      {kStationSuffix,
       "artist=The Lord Of The Rings Symphony Orchestra And Choir Of The City;title=Theme",
       "{artist} - {title}", "The Lord Of The Rings Symphony Orchestra And Choir… | Velmora FM"},
      // Rules in order, each on what the one before left; a literal replace
      // takes every occurrence and is case-sensitive.
      {"replace \"a\" \"b\"\nreplace \"b\" \"c\"", "aAb", "{line}", "cAc"},
      {"replace /(\\w+) (\\w+)/ \"\\2 \\1\" artist\nlower", "artist=Nat King;title=Cole",
       "{artist}/{title}", "king nat/cole"},
      // A replacement that empties a field drops it with its separator.
      {"replace /.*/ \"\" artist", "artist=Nobody;title=Song", "{artist} - {title}", "Song"},
      {"cut 12 \"~\" title", "artist=A;title=Live (in Paris 1999)", "{artist}: {title}",
       "A: Live~"},
      {"upper nosuchfield", "Song - Title", "{line}", "Song - Title"},
      {"# only a comment\n\n   \t\n", "Song - Title", "{line}", "Song - Title"},
  };
  for (const Case& c : cases) {
    // A failure prints the rules and the raw message, since several cases share one rule set.
    EXPECT_EQ(Through(c.rules, c.raw, c.tmpl), c.expected) << c.rules << " | " << c.raw;
  }
}

TEST(FeedRules, ABadFileNamesTheLineAndTheReason) {
  struct Case {
    std::string rules;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"upper\nfrob x",
       "r:2: unknown rule \"frob\" (replace, drop, upper, lower, title-case, "
       "cut or suffix)"},
      {"replace \"x\"",
       "r:1: replace needs a \"text\" or /regex/, a \"replacement\" and maybe a "
       "field"},
      {"replace /x/ \"y\" two words",
       "r:1: replace needs a \"text\" or /regex/, a \"replacement\" and maybe a field"},
      {"replace /(x/ \"\"", "r:1: not a regular expression: missing closing parenthesis"},
      {"drop /x/g", "r:1: unknown flag g (i is the one there is)"},
      {"drop \"\"", "r:1: the text to look for is empty"},
      {"drop \"open", "r:1: a quoted text is not closed"},
      {"drop /open", "r:1: a /regular expression/ is not closed"},
      {"drop x", "r:1: expected a \"quoted text\" or a /regular expression/"},
      {"upper artist title", "r:1: upper takes a field name at most"},
      {"cut 0", "r:1: cut needs a number of characters, 1..1000"},
      {"cut 12x", "r:1: cut needs a number of characters, 1..1000"},
      {"cut", "r:1: cut needs a number of characters, maybe a \"mark\" and a field"},
      {"suffix plain", "r:1: suffix needs one \"quoted text\""},
      {"\"replace\" \"a\" \"b\"", "r:1: a rule starts with its name"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Parse gives no value on refusal; error is checked after, so its text must be set even though
    // nothing is returned.
    EXPECT_FALSE(TextRules::Parse(c.rules, "r", error).has_value()) << c.rules;
    // Messages name the accepted forms, so a change to the rule grammar must update these strings
    // too.
    EXPECT_EQ(error, c.error) << c.rules;
  }
}

}  // namespace
}  // namespace corvex::feed
