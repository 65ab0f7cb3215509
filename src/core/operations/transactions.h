#pragma once
// Every encoder transaction the operator can start. Each runs as one
// RunTransaction (open, busy, ENQ, connect, commands, ready, close). The PS
// and schedule transactions work on the page or day they are given: the
// window binds its selection, the command line its --page and --day. Read All and Send All run the 19 tab
// transactions in turn, selecting each tab, page and day in the view
// (reported through Ui::Changed(Section::kSelection)) and stopping at the
// first failure with the view left on the failed step, which the result
// names (TransactionResult::step). Each step is reported as it starts
// (Ui::ShowStep). A read that fails or is cancelled leaves the settings as
// they were before it. PS segments and RadioText texts travel in the
// character set of session.link.charset; a read under kRds reports each
// place it met a code Windows-1252 lacks (Ui::ReportTextNote) once it has
// succeeded.

#include <string>

#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex {

// "Basic", "PSN page 6", "Schedule Monday" or "Radiotext": the step of Read
// All / Send All that the tab, page and day name.
std::string StepName(MainTab tab, int page, int day);
// The tab's caption: "Basic", "PSN", "Schedule" or "Radiotext".
const char* TabTitle(MainTab tab);

TransactionResult ReadBasic(Ports& ports, Session& session);
// Refuses before the port is opened, naming the field, when the PI is not
// exactly four hexadecimal digits, the PTY has no code or the clock that is
// to be sent does not fit its frame.
TransactionResult SendBasic(Ports& ports, Session& session);
TransactionResult ReadPSN(Ports& ports, Session& session, int page);
TransactionResult SendPSN(Ports& ports, Session& session, int page);
TransactionResult ReadSchedule(Ports& ports, Session& session, int day);
// Refuses before the port is opened when a row of the day does not fit the
// frame (see CheckScheduleDay).
TransactionResult SendSchedule(Ports& ports, Session& session, int day);
TransactionResult ReadRadioText(Ports& ports, Session& session);
TransactionResult SendRadioText(Ports& ports, Session& session);
// One RadioText entry alone (index 0..49): link check, connect and that
// entry's one frame, so that a single changed text costs one short exchange.
// The send carries the row's Time and Text as SendRadioText would; the read
// fills only that row (a failed read leaves it as it was). The enable switch
// is neither sent nor read.
TransactionResult SendOneRadioTextEntry(Ports& ports, Session& session, int index);
TransactionResult ReadOneRadioTextEntry(Ports& ports, Session& session, int index);
TransactionResult ReadAll(Ports& ports, Session& session);
TransactionResult SendAll(Ports& ports, Session& session);

// Live switches: one short transaction with one command each.
TransactionResult SendTrafficAnnouncement(Ports& ports, Session& session);
TransactionResult SendClockEnable(Ports& ports, Session& session);
TransactionResult SendRadioTextEnable(Ports& ports, Session& session);
// "Make Active" for `page`; on success the session remembers it
// (Session::active_page).
TransactionResult ActivatePsPage(Ports& ports, Session& session, int page);

}  // namespace corvex
