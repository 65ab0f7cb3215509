/*
 * Turns a StationStatus snapshot, plus the service's optional answers to the history and record
 * requests, into one JSON object, and into indented text through StatusJson. StatusDocument builds
 * the line, the holder and the live, queue, recent, ledger and claims arrays from the snapshot,
 * then a journal object and a verify object from the two answers. Each ledger section takes its
 * confirmation through ConfirmationOf, and each claim decodes its bytes through ClaimText in the
 * snapshot's charset. A missing answer is replaced by its error text, or by a fixed sentence when
 * that error is a refusal. Most absent values are written as JSON null rather than left out, so
 * the key set stays the same; the line's reason is the exception.
 */
#include "station_client/status_json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include "core/charset/charset.h"
#include "core/link/link_settings_text.h"
#include "station_client/station_client_port.h"

namespace corvex {

// A claimed entry's text as its bytes went on the line, in the service's
// character set, shown in UTF-8 without its padding.
QString ClaimText(const std::string& bytes, WireCharset charset) {
  // FromWire decodes the raw bytes by the service's charset, its text goes through
  // Windows1252ToUtf8, and trimmed() then strips whitespace at both ends, so a space-padded entry
  // reads as its words only.
  return QString::fromStdString(Windows1252ToUtf8(FromWire(bytes, charset).text)).trimmed();
}

// How far a section of the record is confirmed, from the service's record
// answer; empty when the service says nothing of it.
std::string ConfirmationOf(const std::optional<wire::RecordReply>& record,
                           const std::string& section) {
  // With no record answer there is nothing to look up, and the empty result makes the caller write
  // null.
  if (!record) return {};
  // A linear scan where the first entry naming the section wins, so a duplicated section reports
  // its first state.
  for (const wire::SectionConfirmation& confirmation : record->sections) {
    if (confirmation.section == section) return confirmation.state;
  }
  return {};
}

namespace {

// Shared by the holder and by every entry of the live and queue arrays, so all three have the same
// shape.
QJsonObject ClientJson(const StationClientStatus& client) {
  QJsonObject object;
  object["client"] = QString::fromStdString(client.client);
  object["what"] = QString::fromStdString(client.what);
  object["seconds"] = client.seconds;
  return object;
}

}  // namespace

// The time is written as ISO 8601 in UTC: 0 becomes "1970-01-01T00:00:00Z". Every row carries the
// common keys. Only transaction rows and write rows add keys of their own, and any other kind has
// the common keys alone.
QJsonObject HistoryRowJson(const wire::HistoryRow& history) {
  const JournalRow& row = history.row;
  QJsonObject object;
  // Cast to qint64, the integer type that QJsonValue takes.
  object["id"] = static_cast<qint64>(history.id);
  object["time"] =
      QDateTime::fromSecsSinceEpoch(history.time, QTimeZone::utc()).toString(Qt::ISODate);
  object["kind"] = JournalKindName(row.kind);
  object["client"] = QString::fromStdString(row.client);
  object["what"] = QString::fromStdString(row.what);
  object["result"] = QString::fromStdString(row.result);
  if (row.kind == JournalKind::kTransaction) {
    object["frames"] = row.frames;
    object["seconds"] = row.seconds;
  } else if (row.kind == JournalKind::kWrite) {
    object["section"] = QString::fromStdString(row.section);
    object["item"] = QString::fromStdString(row.item);
    // A write with no earlier value gets "from": null rather than an empty string.
    object["from"] = row.from ? QJsonValue(QString::fromStdString(*row.from)) : QJsonValue();
    object["to"] = QString::fromStdString(row.to);
  }
  return object;
}

QJsonObject StatusDocument(const StationStatus& status,
                           const std::optional<wire::HistoryReply>& journal,
                           const std::string& journal_error,
                           const std::optional<wire::RecordReply>& record,
                           const std::string& record_error) {
  QJsonObject line;
  line["port"] = QString::fromStdString(status.port);
  line["baud"] = status.baud;
  line["charset"] = QString::fromStdString(std::string(CharsetName(status.charset)));
  // The reason is added only while the line is failing, so an open line has no "reason" key at
  // all.
  line["state"] = status.line_open ? "open" : "failing";
  if (!status.line_open) line["reason"] = QString::fromStdString(status.line_reason);
  QJsonObject document;
  document["service"] = QString::fromStdString(status.service);
  document["line"] = line;
  // With no holder the key is still present, as null.
  document["holder"] = status.holder ? QJsonValue(ClientJson(*status.holder)) : QJsonValue();
  QJsonArray live, queue, recent, ledger, claims;
  for (const StationClientStatus& client : status.live) live.append(ClientJson(client));
  for (const StationClientStatus& client : status.queue) queue.append(ClientJson(client));
  for (const StationRecord& record : status.recent) {
    QJsonObject object;
    object["client"] = QString::fromStdString(record.client);
    object["what"] = QString::fromStdString(record.what);
    object["result"] = QString::fromStdString(record.result);
    object["seconds"] = record.seconds;
    object["at"] = QString::fromStdString(record.at);
    recent.append(object);
  }
  for (const LedgerSection& section : status.ledger) {
    QJsonObject object;
    object["section"] = QString::fromStdString(section.section);
    object["known"] = section.known;
    object["items"] = section.items;
    object["state"] = QString::fromStdString(section.State());
    // The confirmation comes from the record answer, not from the snapshot, so "confirmed" is null
    // whenever that answer is missing or does not name the section.
    const std::string confirmation = ConfirmationOf(record, section.section);
    object["confirmed"] =
        confirmation.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(confirmation));
    ledger.append(object);
  }
  for (const StationClaimStatus& claim : status.claims) {
    QJsonObject object;
    object["entry"] = claim.entry;
    object["client"] = QString::fromStdString(claim.client);
    // The claim's bytes are decoded in the line's own charset. A claim without text gets null.
    object["text"] = claim.text ? QJsonValue(ClaimText(*claim.text, status.charset)) : QJsonValue();
    claims.append(object);
  }
  document["live"] = live;
  document["queue"] = queue;
  document["recent"] = recent;
  document["ledger"] = ledger;
  document["claims"] = claims;
  // Null when nothing keeps TA on.
  document["ta_kept_on_by"] = status.ta_kept_on_by
                                  ? QJsonValue(QString::fromStdString(*status.ta_kept_on_by))
                                  : QJsonValue();
  // {"kept": bool, "state": the file in use, or why there is none}.
  QJsonObject kept;
  // Without a history answer, "kept" is false.
  kept["kept"] = journal && journal->kept;
  // The state is the answer's own state when there is one. Otherwise it is a fixed sentence when
  // the error is a refusal, or else the request's error text as it was.
  kept["state"] = QString::fromStdString(journal ? journal->state
                                                 : (IsHistoryRefusal(journal_error)
                                                        ? "this station service keeps no history"
                                                        : journal_error));
  document["journal"] = kept;
  // {"enabled", "every", "last": TIME or null, "result": "ok" | "differs" |
  // "reset" | "failed" or null, "differing", "differences": [...]}, or
  // {"enabled": false, "reason"} from a service that does not verify.
  QJsonObject verify;
  // Only a record answer gives the full object. Without one, the object holds just "enabled":
  // false and a reason, picked in the same way as the journal's state.
  if (record) {
    const StationVerifyStatus& status_of = record->verify;
    verify["enabled"] = status_of.enabled;
    verify["every"] = QString::fromStdString(status_of.every);
    // An empty string from the service, meaning no pass yet or no result, becomes null.
    verify["last"] =
        status_of.last.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(status_of.last));
    verify["result"] = status_of.result.empty()
                           ? QJsonValue()
                           : QJsonValue(QString::fromStdString(status_of.result));
    verify["running"] = status_of.pass_running;
    verify["passes"] = status_of.passes;
    verify["repaired"] = status_of.repaired;
    // "differing" is taken from the record answer itself, not from its verify status.
    verify["differing"] = record->differing;
    QJsonArray differences;
    for (const VerifyDifference& difference : status_of.differences) {
      QJsonObject object;
      object["section"] = QString::fromStdString(difference.section);
      object["item"] = QString::fromStdString(difference.item);
      // Zero or negative page and segment numbers become null, so page 3 is written as 3 and page
      // 0 as null.
      object["page"] = difference.page > 0 ? QJsonValue(difference.page) : QJsonValue();
      object["segment"] = difference.segment > 0 ? QJsonValue(difference.segment) : QJsonValue();
      object["encoder"] = QString::fromStdString(difference.encoder);
      object["record"] = QString::fromStdString(difference.record);
      differences.append(object);
    }
    verify["differences"] = differences;
  } else {
    verify["enabled"] = false;
    verify["reason"] = QString::fromStdString(
        IsRecordRefusal(record_error) ? "this station service does not verify" : record_error);
  }
  document["verify"] = verify;
  return document;
}

std::string StatusJson(const StationStatus& status,
                       const std::optional<wire::HistoryReply>& journal,
                       const std::string& journal_error,
                       const std::optional<wire::RecordReply>& record,
                       const std::string& record_error) {
  // Indented output, which ends with a newline, converted from the QByteArray to a std::string.
  return QJsonDocument(StatusDocument(status, journal, journal_error, record, record_error))
      .toJson(QJsonDocument::Indented)
      .toStdString();
}

}  // namespace corvex
