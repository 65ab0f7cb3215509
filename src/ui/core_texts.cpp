/*
 * Turns the core's English texts and identities into the strings the window shows, translated
 * through Qt's translator in the contexts corvex::CoreTexts, corvex::CoreNames and
 * corvex::GridTexts. Each fixed text is written out as a QT_TRANSLATE_NOOP literal so lupdate can
 * extract it. Where the core exports the same text as a constant, a static_assert compares the two
 * with SameText, so the build fails when they drift. Whole messages go through CoreText, which
 * normalises line ends and looks a text up only when it is plain ASCII. Names of days, program
 * types, tabs, scopes and transactions are built from enum values or indexes. The step and
 * operation helpers map a name the core reports back to one of those identities by comparing it
 * with the core's own naming functions.
 */
#include "ui/core_texts.h"

#include <QCoreApplication>
#include <array>
#include <string_view>

#include "core/basic/basic_settings.h"
#include "core/config.h"
#include "core/files/settings_file.h"
#include "core/operations/transaction.h"
#include "core/ps/ps_pages.h"
#include "core/results.h"
#include "ui/contact.h"
#include "ui/marks/text_1252.h"

namespace corvex {

namespace {

// The lookup context of CoreText; it must equal the literal repeated in each QT_TRANSLATE_NOOP
// below, because lupdate reads the literal and not this constant.
constexpr char kContext[] = "corvex::CoreTexts";

// True when `core` (CR LF line ends) and `shown` ("\n") are the same text.
constexpr bool SameText(std::string_view core, std::string_view shown) {
  // Two cursors walk the texts together, and a CR directly before an LF in `core` is stepped over
  // so that the LF meets the "\n" of `shown`. Example: "a\r\nb" against "a\nb": 'a' matches, then
  // the CR is skipped and LF matches LF, then 'b' matches, and both cursors end at their sizes,
  // giving true. constexpr, so the static_asserts below can run it at compile time.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < core.size() && j < shown.size()) {
    // A CR that is the last character, or that is not followed by LF, is not skipped and must
    // match `shown` literally, so a lone CR never equals "\n".
    if (core[i] == '\r' && i + 1 < core.size() && core[i + 1] == '\n') ++i;
    if (core[i] != shown[j]) return false;
    ++i;
    ++j;
  }
  // Both texts must be used up; when one is a prefix of the other, as with "Ready" and "Ready!",
  // the result is false.
  return i == core.size() && j == shown.size();
}

// The core's fixed texts, for lupdate. Those the core names are checked
// here, so that a text changed there cannot leave its translation behind
// unnoticed.
constexpr const char* kOpenPort = QT_TRANSLATE_NOOP("corvex::CoreTexts",
                                                    "Unable to open Communications Port\n"
                                                    "\n"
                                                    "Possible causes :\n"
                                                    "Incorrect comm port selection\n"
                                                    "Port already opened by another application");
// The core's constant may end its lines with CR LF while the literal uses "\n"; SameText accepts
// exactly that difference and nothing else.
static_assert(SameText(kOpenPortMessage, kOpenPort));
constexpr const char* kClosePort =
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "Unable to close Communications Port");
static_assert(SameText(kClosePortMessage, kClosePort));
constexpr const char* kLinkError = QT_TRANSLATE_NOOP("corvex::CoreTexts",
                                                     "Unable to communicate with Tesselink\n"
                                                     "\n"
                                                     "Possible causes :\n"
                                                     "Power supply is off\n"
                                                     "Serial cable not connected\n"
                                                     "Incorrect baud rate selection");
static_assert(SameText(kLinkErrorMessage, kLinkError));
constexpr const char* kReady = QT_TRANSLATE_NOOP("corvex::CoreTexts", "Ready");
static_assert(SameText(kReadyText, kReady));
// The trailing space is part of the lookup key and must stay: ProgressTickText appends its ">"
// marks directly after the translated word.
constexpr const char* kWorking = QT_TRANSLATE_NOOP("corvex::CoreTexts", "Working ");
static_assert(SameText(kWorkingText, kWorking));
constexpr const char* kTextPrompt =
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "Please enter text to insert.");
static_assert(SameText(kPsTextPrompt, kTextPrompt));
constexpr const char* kScrollingPrompt =
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "Please enter scrolling text to insert.");
static_assert(SameText(kPsScrollingPrompt, kScrollingPrompt));
constexpr const char* kTooLong =
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "Maximum text length is 400.");
static_assert(SameText(kPsTextTooLong, kTooLong));
constexpr const char* kFilter =
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "Velmora Corvex Files (*.cvx)");
// The file dialog's filter is checked like the messages, so the translated filter cannot keep a
// different pattern unnoticed.
static_assert(SameText(kFileFilter, kFilter));
constexpr const char* kNoBrowser =
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "Unable to start Web browser !");
// The contact messages of contact.h are checked here as well, so changing one of them there also
// requires the literal here, and its translation, to change.
static_assert(SameText(kNoBrowserMessage, kNoBrowser));
constexpr const char* kNoMail =
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "Unable to start email client!");
static_assert(SameText(kNoMailMessage, kNoMail));

// Texts the core keeps to itself (ps_pages.cpp, file_io.cpp,
// transactions.cpp): shown translated where the window shows them whole.
[[maybe_unused]] constexpr const char* kUnnamed[] = {
    QT_TRANSLATE_NOOP("corvex::CoreTexts",
                      "The text cannot contain a double quote (\"), because a settings file "
                      "cannot store it."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts",
                      "The text cannot contain a line break, because a settings file cannot "
                      "store it."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "The file cannot be read."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "The file does not exist."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "This is a folder, not a settings file."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "This is not a regular file."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "The file is write-protected."),
    // A send refused before the port opens (transactions.cpp).
    QT_TRANSLATE_NOOP("corvex::CoreTexts",
                      "The PI code must be four hexadecimal digits (0-9, A-F)."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "The Program Type must be one of the entries 0 to 31."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts",
                      "The RDS time and date cannot be sent: the time must be hh:mm and the date "
                      "DD/MM/YY."),
    QT_TRANSLATE_NOOP("corvex::CoreTexts", "The RadioText entry must be 1 to 50."),
};

// True when every byte is below 0x80; an empty string counts as ASCII. CoreText looks a text up
// only when this holds, because the fixed texts are ASCII, and anything else must first be decoded
// by FromCoreText.
bool IsAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The context of the names the window derives from identities.
struct CoreNames {
  // Gives CoreNames a static tr() with the context "corvex::CoreNames", the same context the name
  // lists below are marked with; the struct has no other members.
  Q_DECLARE_TR_FUNCTIONS(corvex::CoreNames)
};

// Index 0 is Monday, as in DayText's range 0..kScheduleDays-1. The size comes from kScheduleDays,
// so a smaller value there no longer compiles with seven initialisers.
constexpr std::array<const char*, kScheduleDays> kDays{
    QT_TRANSLATE_NOOP("corvex::CoreNames", "Monday"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "Tuesday"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "Wednesday"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "Thursday"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "Friday"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "Saturday"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "Sunday")};
// Compares each translated key with the core's kDayNames at the same index; the static_assert
// below turns a renamed or reordered day into a build error.
constexpr bool SameDays() {
  for (std::size_t d = 0; d < kDays.size(); ++d) {
    if (!SameText(kDayNames[d], kDays[d])) return false;
  }
  return true;
}
static_assert(SameDays());

// The index is the program type code itself: code 4 selects "4 Sport", which ListText reaches
// through ProgramTypeText(4).
constexpr std::array<const char*, 32> kProgramTypeTexts{
    QT_TRANSLATE_NOOP("corvex::CoreNames", "0 None"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "1 News"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "2 Affairs"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "3 Information"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "4 Sport"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "5 Education"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "6 Drama"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "7 Culture"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "8 Science"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "9 Varied"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "10 Pop Music"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "11 Rock Music"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "12 Easy Music"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "13 Light Music"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "14 Classics"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "15 Other Music"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "16 Weather"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "17 Finance"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "18 Children"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "19 Social"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "20 Religion"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "21 Phone In"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "22 Travel"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "23 Leisure"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "24 Jazz"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "25 Country"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "26 National"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "27 Oldies"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "28 Folk"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "29 Documentary"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "30 Test"),
    QT_TRANSLATE_NOOP("corvex::CoreNames", "31 Alarm"),
};
// Position 0 is "Music" and position 1 is "Speech", in the order of the core's kMusicSpeechNames.
constexpr std::array<const char*, 2> kMusicSpeech{QT_TRANSLATE_NOOP("corvex::CoreNames", "Music"),
                                                  QT_TRANSLATE_NOOP("corvex::CoreNames", "Speech")};

// A name of the core's lists (which it keeps in its .cpp), translated; the
// core's own when the two lists ever part.
template <std::size_t N>
QString ListText(const std::array<const char*, N>& core, const std::array<const char*, N>& ours,
                 int position) {
  // A position outside 0..N-1 gives an empty string, for example ProgramTypeText(32) or
  // ProgramTypeText(-1).
  if (position < 0 || position >= static_cast<int>(N)) return {};
  const auto at = static_cast<std::size_t>(position);
  // This check runs at run time, because the core keeps its lists out of this file's reach for a
  // static_assert. If the core's name at this index differs from ours, the core's English is shown
  // rather than the translation of a stale key.
  if (std::string_view(core[at]) != ours[at]) return QString::fromLatin1(core[at]);
  // Translated in the context "corvex::CoreNames"; without a translation, tr returns the English
  // key unchanged.
  return CoreNames::tr(ours[at]);
}

// Turns a zero-based index into the one-based number shown to the operator: index 5 becomes "6".
QString Number(int index) { return QString::number(index + 1); }

}  // namespace

QString DayText(int day) {
  // A day outside 0..kScheduleDays-1 gives an empty string, so a bad index never reads past kDays.
  if (day < 0 || day >= kScheduleDays) return {};
  return CoreNames::tr(kDays[static_cast<std::size_t>(day)]);
}

// Goes through ListText, so a code outside 0..31 gives an empty string.
QString ProgramTypeText(int code) { return ListText(kProgramTypeNames, kProgramTypeTexts, code); }

QString MusicSpeechText(int position) {
  return ListText(kMusicSpeechNames, kMusicSpeech, position);
}

// kRadioText leaves the switch and takes the final return, which also covers any value the switch
// does not list, so every path returns a caption.
QString TabText(MainTab tab) {
  switch (tab) {
    case MainTab::kBasic:
      return CoreNames::tr("Basic");
    case MainTab::kPsn:
      return CoreNames::tr("PSN");
    case MainTab::kSchedule:
      return CoreNames::tr("Schedule");
    case MainTab::kRadioText:
      break;
  }
  return CoreNames::tr("Radiotext");
}

// What scope.index means depends on the tab: for PSN it is a zero-based page, so {kPsn, 5} gives
// "PSN page 6"; for Schedule it is a day, so {kSchedule, 2} gives "Schedule Wednesday". Basic and
// Radiotext ignore it.
QString ScopeText(SettingsScope scope) {
  switch (scope.tab) {
    case MainTab::kBasic:
      return CoreNames::tr("Basic");
    case MainTab::kPsn:
      return CoreNames::tr("PSN page %1").arg(Number(scope.index));
    case MainTab::kSchedule:
      return CoreNames::tr("Schedule %1").arg(DayText(scope.index));
    case MainTab::kRadioText:
      break;
  }
  return CoreNames::tr("Radiotext");
}

// Kinds the window starts get a translated caption, and the two Radiotext entry kinds add their
// one-based entry number. Any kind the switch does not list reaches the default and is named by
// the core's Caption, untranslated.
QString TransactionCaption(const TransactionId& id) {
  using Kind = TransactionKind;
  switch (id.kind) {
    case Kind::kCheck:
      return CoreNames::tr("Check");
    case Kind::kReadAll:
      return CoreNames::tr("Read All");
    case Kind::kSendAll:
      return CoreNames::tr("Send All");
    case Kind::kSendChanges:
      return CoreNames::tr("Send Changes");
    case Kind::kCompare:
      return CoreNames::tr("Compare with Encoder");
    case Kind::kReadBasic:
      return CoreNames::tr("Read Basic");
    case Kind::kSendBasic:
      return CoreNames::tr("Send Basic");
    case Kind::kReadPsn:
      return CoreNames::tr("Read PSN");
    case Kind::kSendPsn:
      return CoreNames::tr("Send PSN");
    case Kind::kMakeActive:
      return CoreNames::tr("Make Active");
    case Kind::kReadSchedule:
      return CoreNames::tr("Read Schedule");
    case Kind::kSendSchedule:
      return CoreNames::tr("Send Schedule");
    case Kind::kReadRadioText:
      return CoreNames::tr("Read Radiotext");
    case Kind::kSendRadioText:
      return CoreNames::tr("Send Radiotext");
    case Kind::kReadRadioTextEntry:
      // id.index is zero-based: index 0 gives "Read Radiotext entry 1", matching the numbering of
      // ScopeText.
      return CoreNames::tr("Read Radiotext entry %1").arg(Number(id.index));
    case Kind::kSendRadioTextEntry:
      return CoreNames::tr("Send Radiotext entry %1").arg(Number(id.index));
    case Kind::kTrafficAnnouncement:
      return CoreNames::tr("Traffic announcement");
    case Kind::kClockSwitch:
      return CoreNames::tr("Clock");
    case Kind::kRadioTextSwitch:
      return CoreNames::tr("Radiotext");
    default:
      break;
  }
  // The command line's and the service's own transactions: never the
  // window's, named as the core names them.
  return QString::fromStdString(Caption(id));
}

// Searches every scope for the one whose core ScopeName equals `name` and shows that scope through
// ScopeText. With no match, the name is shown as it came. Each call is a linear pass over
// AllSettingsScopes().
QString StepNameText(const std::string& name) {
  for (const SettingsScope& scope : AllSettingsScopes()) {
    if (ScopeName(scope) == name) return ScopeText(scope);
  }
  return QString::fromStdString(name);
}

// Only these four kinds are tried. `{kind}` builds a TransactionId with only its kind set, so
// OperationName and TransactionCaption see no index.
QString OperationText(const std::string& operation) {
  for (const TransactionKind kind : {TransactionKind::kReadAll, TransactionKind::kSendAll,
                                     TransactionKind::kSendChanges, TransactionKind::kCompare}) {
    if (OperationName({kind}) == operation) {
      // Compare is named with the short word, not its transaction caption "Compare with Encoder";
      // the other three reuse their captions.
      return kind == TransactionKind::kCompare ? CoreNames::tr("Compare")
                                               : TransactionCaption({kind});
    }
  }
  return QString::fromStdString(operation);
}

// The comparison is exact and case-sensitive against the English word. Any cell whose whole text
// equals one of these words is translated, whatever wrote it; other text, such as "yes" or "Yes "
// with a trailing space, is returned unchanged.
QString GridText(const QString& text) {
  // The words of config.h's grids and of the schedule's Enabled cells.
  static const std::array<const char*, 7> kWords{QT_TRANSLATE_NOOP("corvex::GridTexts", "Num"),
                                                 QT_TRANSLATE_NOOP("corvex::GridTexts", "Time"),
                                                 QT_TRANSLATE_NOOP("corvex::GridTexts", "Text"),
                                                 QT_TRANSLATE_NOOP("corvex::GridTexts", "Page"),
                                                 QT_TRANSLATE_NOOP("corvex::GridTexts", "Enabled"),
                                                 QT_TRANSLATE_NOOP("corvex::GridTexts", "Yes"),
                                                 QT_TRANSLATE_NOOP("corvex::GridTexts", "No")};
  for (const char* word : kWords) {
    // The context passed here must equal the literal in the QT_TRANSLATE_NOOP entries above, or
    // the lookup finds no translation.
    if (text == QLatin1String(word)) return QCoreApplication::translate("corvex::GridTexts", word);
  }
  return text;
}

QString CoreText(const std::string& text) {
  // Works on a copy so that the untouched `text` can still go to FromCoreText below. Each pass
  // drops the CR of one CR LF and resumes the search at the LF that now stands at `at`:
  // "a\r\n\r\nb" becomes "a\n\nb".
  std::string shown = text;
  for (std::size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at)) {
    shown.erase(at, 1);
  }
  // A lone CR is a line end too; it is no part of any fixed text.
  if (shown.find('\r') == std::string::npos && IsAscii(shown)) {
    // The key is the text with "\n" line ends, which is the form the QT_TRANSLATE_NOOP literals
    // have. When there is no translation, Qt returns the key itself, so an unknown message still
    // shows in English.
    return QCoreApplication::translate(kContext, shown.c_str());
  }
  // A text with non-ASCII bytes, or with a lone CR, is decoded by FromCoreText from the original
  // and is never looked up.
  QString decoded = FromCoreText(text);
  // CR LF is replaced first: replacing lone CRs first would turn each CR LF into two line breaks.
  decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  decoded.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return decoded;
}

// Measured against the translated word, so the number of marks does not depend on the word's
// length. Only the length is checked, not the content, so the caller must start from the bare
// word. English trace: "Working " has 8 characters; shown texts of 8..24 characters get one more
// ">", and a 25-character text returns the bare word.
QString ProgressTickText(const QString& shown) {
  // "Working " and at most 17 ">" (25 characters in English).
  constexpr qsizetype kMarks = 17;
  const QString working = CoreText(kWorkingText);
  if (shown.size() < working.size() + kMarks) return shown + QLatin1Char('>');
  return working;
}

}  // namespace corvex
