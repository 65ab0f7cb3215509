#pragma once
// The core's fixed texts as the window shows them, in the window's language
// (language.h). The core knows no Qt and speaks English; the window
// translates at its edge. A text the core gives whole (a message, a prompt,
// the first status panel's words, a file's reason) is looked up whole in
// the context "corvex::CoreTexts", whose source texts core_texts.cpp lists
// for lupdate (checked against the core's constants where the core names
// them); any other text (a value or a path in it) is shown as it is.

#include <QString>
#include <string>

#include "core/transaction_id.h"
#include "ui/settings_scope.h"

namespace corvex {

// `text` as the core composed it for the operator (FromCoreText), line ends
// made "\n", translated when it is one of the core's fixed texts.
QString CoreText(const std::string& text);

// The names the window derives from the core's identities, as the core's
// English names them (transaction_id.h, settings_scope.h) and translated:
// "Monday" (day 0..6), "PSN page 6" (a scope), "Read All" and "Send PSN"
// (a transaction's caption, core Caption()).
QString DayText(int day);
// A main tab's caption: "Basic", "PSN", "Schedule", "Radiotext" (core
// TabTitle).
QString TabText(MainTab tab);
// The Basic tab's lists: "0 None" .. "31 Alarm" (PTY code), "Music",
// "Speech" (position).
QString ProgramTypeText(int code);
QString MusicSpeechText(int position);
QString ScopeText(SettingsScope scope);
QString TransactionCaption(const TransactionId& id);
// A step's name or operation as the core reports it (TransactionStep,
// TransactionResult::step): one of the scopes' names, or "Read All", "Send
// All", ...; translated when it is one of them, else as it is.
QString StepNameText(const std::string& name);
QString OperationText(const std::string& operation);

// A word the program writes into a grid's cells and the settings file
// stores (the headings "Num", "Time", "Text", "Page", "Enabled"; the
// schedule's "Yes" and "No"), as the grid shows it; any other text as it is.
QString GridText(const QString& text);

// "Working " and its ">" as tmrProgress draws them: one more ">" each tick
// after the word, back to the bare word after seventeen (the core's
// ProgressTick, over the word in the window's language).
QString ProgressTickText(const QString& shown);

}  // namespace corvex
