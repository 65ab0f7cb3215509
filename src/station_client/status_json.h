#pragma once
// The station service's status as one JSON document: what `corvex-cli status
// --json` prints and what the service's web API answers (GET /api/status,
// and each update of GET /api/events), made in one place so that the two
// cannot drift apart. The keys follow `status`'s text: the line, the
// holder, the live switches, the queue, the claimed entries, the record
// section by section with its confirmation, the last transactions, the
// journal and read-back verification.

#include <QJsonObject>
#include <QString>
#include <optional>
#include <string>

#include "core/station/station_status.h"
#include "core/station/station_wire.h"

namespace corvex {

// A claimed entry's text as its bytes went on the line, in the service's
// character set, shown in UTF-8 without its padding.
QString ClaimText(const std::string& bytes, WireCharset charset);

// How far a section of the record is confirmed, from the service's record
// answer; empty when the service says nothing of it.
std::string ConfirmationOf(const std::optional<wire::RecordReply>& record,
                           const std::string& section);

// One row of the journal as `corvex-cli history --json` prints it and the
// web API's GET /api/journal answers it.
QJsonObject HistoryRowJson(const wire::HistoryRow& history);

// The document. `journal` and `record` are the service's answers to the
// history and record requests; without one, the error its request met
// (an older service refuses them) stands in it.
QJsonObject StatusDocument(const StationStatus& status,
                           const std::optional<wire::HistoryReply>& journal,
                           const std::string& journal_error,
                           const std::optional<wire::RecordReply>& record,
                           const std::string& record_error);

// The document as `status --json` prints it (indented, with its line end).
std::string StatusJson(const StationStatus& status,
                       const std::optional<wire::HistoryReply>& journal,
                       const std::string& journal_error,
                       const std::optional<wire::RecordReply>& record,
                       const std::string& record_error);

}  // namespace corvex
