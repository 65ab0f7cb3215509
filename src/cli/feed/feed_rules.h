#pragma once
// The feed's text rules (`--rules FILE`): what a station does to the
// playout system's fields before the template, one rule a line, in order:
//
//   replace "(Radio Edit)" ""                    a literal text
//   replace /\s*\(feat\. ([^)]*)\)/i " ft. \1"   a regular expression, groups as \1
//   drop /^(JINGLE|ADVERT)/ line                 skip the message when it matches
//   upper artist / lower F / title-case F        the case
//   cut 40 "…" title                             cut at a word, brackets closed, marked
//   suffix " | Velmora FM"                       after the template, kept whole by the cut
//
// Each rule but suffix ends with an optional field name; without one it
// applies to every field of the message. "#" starts a comment.

#include <QRegularExpression>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/feed/feed_text.h"

namespace corvex::feed {

class TextRules {
 public:
  // The rules of a file's text; nothing and `error` ("NAME:LINE: reason")
  // when a line is no rule.
  static std::optional<TextRules> Parse(std::string_view text, const std::string& name,
                                        std::string& error);
  static std::optional<TextRules> Load(const std::string& path, std::string& error);

  // Applies the rules to the message's fields (cleaned first); false when a
  // drop rule matched, with `dropped_by` set to its "NAME:LINE". A {line}
  // made from the artist and title is made again from them afterwards.
  bool Apply(Message& message, std::string& dropped_by) const;

  // The text the last suffix rule puts after the template ("" for none).
  const std::string& suffix() const { return suffix_; }

 private:
  enum class Verb { kReplace, kDrop, kUpper, kLower, kTitleCase, kCut };
  struct Rule {
    Verb verb = Verb::kReplace;
    std::optional<QRegularExpression> regex;  // else `literal`
    QString literal;
    QString replacement;
    std::size_t cut = 0;
    std::string mark;
    std::string field;  // lower case; empty: every field
    std::string where;  // NAME:LINE
  };
  bool Matches(const Rule& rule, const std::string& value) const;
  std::string Changed(const Rule& rule, const std::string& value) const;

  std::vector<Rule> rules_;
  std::string suffix_;
};

}  // namespace corvex::feed
