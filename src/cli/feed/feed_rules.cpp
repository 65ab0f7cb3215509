/*
 * Turns a rules file into an ordered list of rules plus one suffix, and runs those rules over a
 * message's fields. Load reads the file and hands its bytes to Parse. Parse splits the text into
 * lines, Tokens splits each line into words, and the first word picks how the rest fill a Rule.
 * Apply first cleans every field, then runs each rule in file order over the fields it names. A
 * drop rule that matches stops the message; every other rule goes through Changed. The rules keep
 * no state from one message to the next.
 */
#include "cli/feed/feed_rules.h"

#include <QFile>
#include <cctype>
#include <charconv>

namespace corvex::feed {

namespace {

// Characters counted by a cut rule: more than a 64 KiB message could hold is
// no limit at all.
constexpr std::size_t kMaxCut = 1000;

// One word of a rule line; `flags` is only ever filled for a /regex/.
struct Token {
  enum Kind { kWord, kQuoted, kRegex } kind = kWord;
  std::string text;
  std::string flags;  // of a /regex/
};

// The words of one rule line: bare words, "quoted texts" (\" and \\ inside)
// and /regular expressions/ (\/ inside) with flags; "#" outside them ends
// the line. Nothing and `error` for an unclosed quote or expression.
std::optional<std::vector<Token>> Tokens(std::string_view line, std::string& error) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // "#" starts a comment only where a new word would begin, so a bare word such as a#b stays one
    // word.
    if (i == line.size() || line[i] == '#') return tokens;
    Token token;
    const char open = line[i];
    if (open == '"' || open == '/') {
      token.kind = open == '"' ? Token::kQuoted : Token::kRegex;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == open) {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == open || (open == '"' && line[i] == '\\'))) {
          token.text += line[i++];
          continue;
        }
        token.text += c;
      }
      if (!closed) {
        error =
            open == '"' ? "a quoted text is not closed" : "a /regular expression/ is not closed";
        return std::nullopt;
      }
      if (open == '/') {
        // Flags are the letters right after the closing slash: /x/i gives flags "i". The next word
        // may follow without a space, because the outer loop starts over at any character.
        while (i < line.size() && std::isalpha(static_cast<unsigned char>(line[i]))) {
          token.flags += line[i++];
        }
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
}

// A field name is a bare word of 1 to 64 characters, each a letter, digit, _, - or dot. Quoted
// texts and regexes never count, so a trailing "text" stays an argument.
bool IsFieldName(const Token& token) {
  if (token.kind != Token::kWord || token.text.empty() || token.text.size() > 64) return false;
  for (char c : token.text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Each word's first letter in upper case, the rest in lower case; a letter
// after an apostrophe goes on the word ("Don't").
QString TitleCase(const QString& text) {
  QString out = text.toLower();
  bool in_word = false;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    if (c.isLetterOrNumber()) {
      if (!in_word) out[i] = c.toUpper();
      in_word = true;
    } else if (!(in_word && (c == u'\'' || c == QChar(0x2019)))) {
      in_word = false;
    }
  }
  return out;
}

}  // namespace

// Lines are numbered from 1 for the "NAME:LINE" that errors and drop reports show. The first bad
// line ends parsing, and no partial rule set is returned.
std::optional<TextRules> TextRules::Parse(std::string_view text, const std::string& name,
                                          std::string& error) {
  TextRules rules;
  std::size_t pos = 0;
  int number = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    const std::string where = name + ":" + std::to_string(number);
    const auto refuse = [&](const std::string& why) {
      error = where + ": " + why;
      return std::nullopt;
    };
    std::string why;
    const std::optional<std::vector<Token>> tokens = Tokens(line, why);
    if (!tokens) return refuse(why);
    if (tokens->empty()) continue;
    // The arguments are copied so that take_field can pop a trailing field name off them.
    std::vector<Token> args(tokens->begin() + 1, tokens->end());
    const Token& verb = tokens->front();
    if (verb.kind != Token::kWord) return refuse("a rule starts with its name");

    // A later suffix line replaces an earlier one. The suffix is not kept in rules_, so it has no
    // place in the order of rules.
    if (verb.text == "suffix") {
      if (args.size() != 1 || args[0].kind != Token::kQuoted) {
        return refuse("suffix needs one \"quoted text\"");
      }
      rules.suffix_ = args[0].text;
      continue;
    }
    Rule rule;
    rule.where = where;
    // The field a rule ends with: a bare word after what the rule needs.
    const auto take_field = [&](std::size_t needed) {
      if (args.size() == needed + 1 && IsFieldName(args.back())) {
        rule.field = Lower(args.back().text);
        args.pop_back();
      }
      return args.size() == needed;
    };
    // A literal must not be empty, and the only flag accepted is i. A regex that fails to compile
    // is refused here, so Apply never meets an invalid one.
    const auto take_pattern = [&]() -> bool {
      const Token& pattern = args[0];
      if (pattern.kind == Token::kQuoted) {
        rule.literal = Q(pattern.text);
        if (pattern.text.empty()) why = "the text to look for is empty";
        return !pattern.text.empty();
      }
      if (pattern.kind != Token::kRegex) {
        why = "expected a \"quoted text\" or a /regular expression/";
        return false;
      }
      QRegularExpression::PatternOptions options;
      for (char flag : pattern.flags) {
        if (flag != 'i') {
          why = std::string("unknown flag ") + flag + " (i is the one there is)";
          return false;
        }
        options |= QRegularExpression::CaseInsensitiveOption;
      }
      QRegularExpression re(Q(pattern.text), options);
      if (!re.isValid()) {
        why = "not a regular expression: " + re.errorString().toStdString();
        return false;
      }
      rule.regex = std::move(re);
      return true;
    };

    if (verb.text == "replace") {
      rule.verb = Verb::kReplace;
      if (!take_field(2) || args[1].kind != Token::kQuoted) {
        return refuse("replace needs a \"text\" or /regex/, a \"replacement\" and maybe a field");
      }
      if (!take_pattern()) return refuse(why);
      rule.replacement = Q(args[1].text);
    } else if (verb.text == "drop") {
      rule.verb = Verb::kDrop;
      if (!take_field(1)) return refuse("drop needs a \"text\" or /regex/ and maybe a field");
      if (!take_pattern()) return refuse(why);
    } else if (verb.text == "upper" || verb.text == "lower" || verb.text == "title-case") {
      rule.verb = verb.text == "upper"   ? Verb::kUpper
                  : verb.text == "lower" ? Verb::kLower
                                         : Verb::kTitleCase;
      if (!take_field(0)) return refuse(verb.text + " takes a field name at most");
    } else if (verb.text == "cut") {
      rule.verb = Verb::kCut;
      rule.mark = "\xE2\x80\xA6";  // …
      // Whether a mark is present is decided before the field is taken. cut 40 "…" title has 3
      // arguments, so it needs 2 and takes the field "title". cut 40 title needs 1. cut 40 "…"
      // needs 2 and has no field.
      const bool marked = args.size() >= 2 && args[1].kind == Token::kQuoted;
      if (args.empty() || !take_field(marked ? 2 : 1)) {
        return refuse("cut needs a number of characters, maybe a \"mark\" and a field");
      }
      const std::string& count = args[0].text;
      // The whole word must parse as a number in 1..kMaxCut. "40x" and "0" are refused, and so is
      // a quoted "40", by the kind check.
      const auto [end_of_number, problem] =
          std::from_chars(count.data(), count.data() + count.size(), rule.cut);
      if (args[0].kind != Token::kWord || problem != std::errc() ||
          end_of_number != count.data() + count.size() || rule.cut < 1 || rule.cut > kMaxCut) {
        return refuse("cut needs a number of characters, 1.." + std::to_string(kMaxCut));
      }
      if (marked) rule.mark = args[1].text;
    } else {
      return refuse("unknown rule \"" + verb.text +
                    "\" (replace, drop, upper, lower, title-case, cut or suffix)");
    }
    rules.rules_.push_back(std::move(rule));
  }
  return rules;
}

// Only the first MiB is read; parsing sees only those bytes.
std::optional<TextRules> TextRules::Load(const std::string& path, std::string& error) {
  QFile file(Q(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = path + ": " + file.errorString().toStdString();
    return std::nullopt;
  }
  // A rules file is a few lines; one of megabytes is no rules file.
  const QByteArray bytes = file.read(1024 * 1024);
  return Parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path,
               error);
}

// A regex is searched for anywhere in the value unless it is anchored. A literal is a
// case-sensitive substring test.
bool TextRules::Matches(const Rule& rule, const std::string& value) const {
  const QString text = Q(value);
  return rule.regex ? rule.regex->match(text).hasMatch() : text.contains(rule.literal);
}

// A regex replacement goes through QString::replace, which fills \1 and similar with the match's
// groups. Cut works on the original UTF-8 value. Drop never arrives here from Apply and would
// return the value unchanged.
std::string TextRules::Changed(const Rule& rule, const std::string& value) const {
  QString text = Q(value);
  switch (rule.verb) {
    case Verb::kReplace:
      if (rule.regex) {
        text.replace(*rule.regex, rule.replacement);
      } else {
        text.replace(rule.literal, rule.replacement);
      }
      // What a replacement leaves at the ends or doubled is no text.
      return CleanText(text.toStdString());
    case Verb::kUpper:
      return text.toUpper().toStdString();
    case Verb::kLower:
      return text.toLower().toStdString();
    case Verb::kTitleCase:
      return TitleCase(text).toStdString();
    case Verb::kCut:
      return CutWords(value, rule.cut, rule.mark);
    case Verb::kDrop:
      break;
  }
  return value;
}

// Each rule runs over all the fields it names before the next rule starts, so a later rule sees
// what earlier ones made. After lower artist, a drop /^abc/ artist tests the lowered text. A
// matching drop returns at once and leaves the fields as far as they were changed.
bool TextRules::Apply(Message& message, std::string& dropped_by) const {
  for (auto& [key, value] : message.fields) value = CleanText(value);
  for (const Rule& rule : rules_) {
    for (auto& [key, value] : message.fields) {
      if (!rule.field.empty() && key != rule.field) continue;
      if (rule.verb == Verb::kDrop) {
        if (Matches(rule, value)) {
          dropped_by = rule.where;
          return false;
        }
        continue;
      }
      value = Changed(rule, value);
    }
  }
  // A derived line is rebuilt after all rules have run, so changes to artist and title reach it.
  // Any rule aimed at "line" itself is overwritten here.
  if (message.line_derived) message.fields["line"] = LineOf(message.fields);
  return true;
}

}  // namespace corvex::feed
