// The station service's record of what the encoder holds, kept across its
// restarts, and the read-back verification that confirms it (line_arbiter.h):
// the arbiter's own client "corvexd (verify)", which reads the record back a
// section at a time while nobody else wants the line, tells what differs, and
// sends the recorded values back when asked to repair.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "core/charset/charset.h"
#include "core/link/frame.h"
#include "core/operations/compare.h"
#include "core/station/arbiter_frames.h"
#include "core/station/line_arbiter.h"

namespace corvex {

using arbiter::BytesOf;
using arbiter::ConnectFrame;
using arbiter::LinkCheck;

// --- The record and read-back verification -----------------------------------

namespace {

std::string HourMinute(const LocalDateTime& now) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
  return text;
}

Bytes FrameWith(const ItemKey& key, const std::string& payload) {
  return BytesOf(BuildFrame(static_cast<Command>(key.command), key.index, payload));
}

// The encoder's bytes as a log line and a status may carry them: control
// characters as \xNN, and anything past ASCII too unless the text is UTF-8
// already (`utf8`).
std::string Printable(const std::string& bytes, bool utf8 = false) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte < 0x7F) || (utf8 && byte >= 0x80)) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

// "PS page 2 segment 7", "Basic PI", "Enable flag 7": an item as a
// verification line names it.
std::string DriftItemName(const Difference& difference) {
  if (difference.page >= 0 && difference.segment >= 0) {
    return "PS page " + std::to_string(difference.page + 1) + " segment " +
           std::to_string(difference.segment + 1);
  }
  return JournalItemName(difference.section, difference.item);
}

// The differences of one item between what the encoder holds and what the
// record says, named as `diff --json` names them. A PS segment is its page's
// and number's, its text shown (with the delay when that differs too); an
// item no comparison covers (a flag, a schedule slot) is named by its place,
// with its raw payloads.
std::vector<Difference> DriftDifferences(const ItemKey& key, const Bytes& encoder,
                                         const Bytes& record, WireCharset charset) {
  const std::string held = PayloadOf(encoder);
  const std::string recorded = PayloadOf(record);
  Difference difference;
  difference.encoder_value = Printable(held);
  difference.file_value = Printable(recorded);
  switch (static_cast<Command>(key.command)) {
    case Command::kPsSegment:
      difference.page = key.page - '0';
      difference.segment = key.index;
      difference.section = "PSN page " + std::to_string(difference.page + 1);
      difference.item = "Segment " + std::to_string(key.index + 1);
      // Page digit, two delay digits, the text: the text as a radio shows
      // it, and the delay when that differs.
      if (held.size() == 11 && recorded.size() == 11) {
        const bool delays = held.substr(1, 2) != recorded.substr(1, 2);
        const auto shown = [&](const std::string& payload) {
          return Printable(Windows1252ToUtf8(FromWire(payload.substr(3), charset).text), true) +
                 (delays ? " (delay " + Printable(payload.substr(1, 2)) + ")" : "");
        };
        difference.encoder_value = shown(held);
        difference.file_value = shown(recorded);
      }
      return {difference};
    case Command::kEnableFlag:
      difference.section = "Enable flags";
      difference.item = "Flag " + std::to_string(key.index);
      break;
    case Command::kScheduleEntry:
      difference.section = key.index >= 168 ? std::string("Schedule spare slots")
                                            : std::string("Schedule ") + kDayNames[key.index / 24];
      difference.item = "Slot " + std::to_string(key.index);
      break;
    default:
      break;
  }
  if (difference.section.empty()) {
    std::vector<Difference> found = WriteDifferences(encoder, &record, charset);
    // Values as they are, without the quotes diff's text puts around texts.
    const auto bare = [](std::string& value) {
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
    };
    for (Difference& each : found) {
      bare(each.encoder_value);
      bare(each.file_value);
    }
    if (!found.empty()) return found;
    const std::optional<SentFrame> sent = ReadSentFrame(encoder);
    std::string name = sent ? SentFrameName(*sent) : "item";
    if (name.ends_with(" write")) name.resize(name.size() - 6);
    difference.section = LedgerSectionOf(key);
    difference.item = name;
  }
  return {difference};
}

}  // namespace

void LineArbiter::Remember(const LedgerItem& item) {
  ledger_.Record(item);
  confirmed_at_[item.key] = HourMinute(clock_.LocalNow());
  if (journal_ != nullptr) journal_->KeepItem(item.key, &item.frame);
}

void LineArbiter::Unremember(const ItemKey& key) {
  ledger_.Forget(key);
  confirmed_at_.erase(key);
  if (journal_ != nullptr) journal_->KeepItem(key, nullptr);
}

void LineArbiter::ForgetRecord() {
  ledger_.Clear();
  confirmed_at_.clear();
  if (journal_ != nullptr) journal_->DropRecord();
}

ArbiterActions LineArbiter::RestoreRecord(const std::vector<Bytes>& frames) {
  ledger_.Restore(settings_.link.port, settings_.link.charset, frames);
  ledger_.UnconfirmAll();
  confirmed_at_.clear();
  unconfirmed_since_ = "since restart";
  // The first pass comes as soon as the line is free: a record kept from the
  // last run is confirmed (or found wrong) before the first interval ends.
  next_pass_ = clock_.Now();
  pass_scheduled_ = true;
  if (!ledger_.empty()) {
    Log("record: " + std::to_string(ledger_.size()) +
        " items kept from the last run, unconfirmed until read back");
  }
  return Take();
}

wire::RecordReply LineArbiter::RecordOf() const {
  wire::RecordReply reply;
  std::map<std::string, std::pair<bool, std::string>> sections;  // unconfirmed, oldest time
  for (const auto& [key, frame] : ledger_.items()) {
    const bool confirmed = !ledger_.Unconfirmed(key);
    reply.items.push_back({frame, confirmed});
    const std::string section = LedgerSectionOf(key);
    if (section.empty()) continue;
    auto [it, added] = sections.try_emplace(section, false, std::string());
    if (!confirmed) {
      it->second.first = true;
    } else if (const auto at = confirmed_at_.find(key); at != confirmed_at_.end()) {
      if (it->second.second.empty() || at->second < it->second.second) {
        it->second.second = at->second;
      }
    }
  }
  for (const LedgerSection& summary : LedgerSummaryOf(ledger_)) {
    const auto it = sections.find(summary.section);
    if (it == sections.end()) continue;
    reply.sections.push_back({summary.section, it->second.first
                                                   ? "unconfirmed " + unconfirmed_since_
                                                   : "confirmed " + it->second.second});
  }
  reply.verify = verify_status_;
  reply.differing = verify_status_.differing;
  if (reply.verify.differences.size() > static_cast<std::size_t>(wire::kMostVerifyDifferences)) {
    reply.verify.differences.resize(wire::kMostVerifyDifferences);
  }
  return reply;
}

bool LineArbiter::LineIdleForVerify() const {
  if (!VerifyEnabled() || stopping_ || !line_open_ || holder_ != 0 || inflight_ ||
      !queue_.empty() || !live_.empty() || !awaiting_line_.empty()) {
    return false;
  }
  // A client between two steps of its Read All or Send All comes back at once.
  return std::none_of(clients_.begin(), clients_.end(),
                      [](const auto& entry) { return entry.second.operation.has_value(); });
}

void LineArbiter::MaybeVerify() {
  if (!LineIdleForVerify()) return;
  const MonoTime now = clock_.Now();
  if (now - line_used_ < kVerifyQuiet) return;
  if (!pass_) {
    if (now < next_pass_ || ledger_.empty()) return;
    StartPass();
    if (!pass_) return;
  }
  VerifyPass& pass = *pass_;
  if (pass.repairing) {
    if (pass.repair_steps.empty()) {
      FinishPass();
      return;
    }
    pass.repairs.assign(pass.repair_steps.front().begin(), pass.repair_steps.front().end());
    pass.repair_steps.pop_front();
  } else {
    if (pass.steps.empty()) {
      FinishPass();
      return;
    }
    pass.step.assign(pass.steps.front().begin(), pass.steps.front().end());
    pass.steps.pop_front();
  }
  verify_step_name_ = VerifyStepName();
  holder_ = kVerifier;
  if (session_ == Session::kConnected) {
    NextVerifyFrame();
  } else {
    StartExchange(kVerifier, LinkCheck(), Bytes{kEnq});
  }
}

std::string LineArbiter::VerifyStepName() const {
  if (!pass_) return "Verify";
  if (pass_->repairing) {
    if (pass_->repairs.empty()) return "Repair";
    const std::optional<ItemKey> key = ItemKeyOf(pass_->repairs.front());
    return "Repair " + (key ? LedgerSectionOf(*key) : std::string());
  }
  if (pass_->step.empty()) return "Verify";
  return "Verify " + LedgerSectionOf(pass_->step.front());
}

void LineArbiter::StartPass() {
  VerifyPass pass;
  std::map<std::string, std::size_t> at;  // section -> its step
  for (const LedgerSection& summary : LedgerSummaryOf(ledger_)) {
    if (summary.known == 0) continue;
    at[summary.section] = pass.steps.size();
    pass.steps.emplace_back();
  }
  for (const auto& [key, frame] : ledger_.items()) {
    const auto step = at.find(LedgerSectionOf(key));
    if (step == at.end() || !ReadBackOf(frame)) continue;
    pass.steps[step->second].push_back(key);
  }
  std::erase_if(pass.steps, [](const std::vector<ItemKey>& step) { return step.empty(); });
  if (pass.steps.empty()) {
    next_pass_ = clock_.Now() + settings_.verify_every;
    return;
  }
  pass_ = std::move(pass);
  verify_status_.pass_running = true;
}

void LineArbiter::NextVerifyFrame() {
  if (!pass_ || stopping_ || !line_open_) {
    EndVerifyStep();
    return;
  }
  VerifyPass& pass = *pass_;
  if (pass.repairing) {
    while (!pass.repairs.empty()) {
      Bytes frame = std::move(pass.repairs.front());
      pass.repairs.pop_front();
      const std::optional<SentFrame> sent = ReadSentFrame(frame);
      if (!sent) continue;
      verify_step_name_ = VerifyStepName();
      StartExchange(kVerifier, *sent, std::move(frame));
      return;
    }
    EndVerifyStep();
    return;
  }
  while (!pass.step.empty()) {
    const ItemKey key = pass.step.front();
    pass.step.pop_front();
    const Bytes* known = ledger_.Known(key);
    if (known == nullptr) continue;  // forgotten since the pass began
    const std::optional<ReadBack> read = ReadBackOf(*known);
    const std::optional<SentFrame> sent = read ? ReadSentFrame(read->request) : std::nullopt;
    if (!sent) continue;
    pass.reading = key;
    StartExchange(kVerifier, *sent, read->request);
    return;
  }
  EndVerifyStep();
}

void LineArbiter::OnVerifyAnswer(const Exchange& done, bool acknowledged, ReplyFault fault) {
  if (!pass_) {
    EndVerifyStep();
    return;
  }
  VerifyPass& pass = *pass_;
  const auto fail = [&](const std::string& why) {
    pass.failure = why;
    pass.step.clear();
    pass.steps.clear();
    pass.repairs.clear();
    pass.repair_steps.clear();
    EndVerifyStep();
  };
  switch (done.frame.role) {
    case FrameRole::kEnquiry:
      if (!acknowledged) return fail("no answer to the link check");
      StartExchange(kVerifier, ConnectFrame(settings_.link.connect_code),
                    BytesOf(BuildFrame(Command::kConnect, 0, settings_.link.connect_code)));
      return;
    case FrameRole::kConnect:
      if (!acknowledged) return fail("the encoder did not take the connect code");
      verify_ready_ = true;
      return;
    case FrameRole::kRead:
      break;
    case FrameRole::kWrite: {
      if (!acknowledged) return fail("the encoder did not take " + SentFrameName(done.frame));
      const std::optional<ItemKey> key = ItemKeyOf(done.line);
      if (key) {
        const Bytes* known = ledger_.Known(*key);
        const std::optional<Bytes> before =
            known != nullptr ? std::optional<Bytes>(*known) : std::nullopt;
        for (const JournalRow& row :
             WriteRows(kVerifyName, "Repair", done.line, before ? &*before : nullptr,
                       settings_.link.charset)) {
          Journal(row);
        }
        Remember({*key, done.line});
        ++pass.repaired;
      }
      verify_ready_ = true;
      return;
    }
  }
  const std::optional<std::string> payload =
      fault == ReplyFault::kNone ? CheckReadReply(done.got, done.frame.answer_length - 6)
                                 : std::nullopt;
  if (!payload) {
    return fail((fault == ReplyFault::kNoReply ? "no answer to " : "a bad answer to ") +
                SentFrameName(done.frame));
  }
  const std::optional<ItemKey> key = std::exchange(pass.reading, std::nullopt);
  const Bytes* known = key ? ledger_.Known(*key) : nullptr;
  if (known != nullptr) {
    ++pass.compared;
    const std::optional<std::string> factory = FactoryPayload(*key);
    if (!factory || *factory != *payload) pass.all_factory = false;
    if (PayloadOf(*known) == *payload) {
      ledger_.Confirm(*key);
      confirmed_at_[*key] = HourMinute(clock_.LocalNow());
    } else {
      pass.drift.push_back({*key, FrameWith(*key, *payload), *known});
      // The record keeps what it says, to be shown beside what the encoder
      // holds (and sent back, when drift is repaired); nobody trusts it
      // until a read or a write agrees again.
      ledger_.MarkUnconfirmed(*key);
    }
  }
  verify_ready_ = true;
}

void LineArbiter::EndVerifyStep() {
  verify_ready_ = false;
  if (holder_ == kVerifier) holder_ = 0;
  if (pass_ && pass_->step.empty() && pass_->repairs.empty() &&
      (!pass_->failure.empty() ||
       (pass_->repairing ? pass_->repair_steps.empty() : pass_->steps.empty()))) {
    FinishPass();
  }
  GrantNext();
}

void LineArbiter::FinishPass() {
  if (!pass_) return;
  VerifyPass pass = std::move(*pass_);
  pass_.reset();
  next_pass_ = clock_.Now() + settings_.verify_every;
  const auto maybe_repair = [&] {
    if (!settings_.repair_drift) return;
    pass_ = std::move(pass);
    StartRepairs();
  };
  verify_status_.pass_running = false;
  if (pass.repairing) {
    verify_status_.repaired += pass.repaired;
    const std::string text = std::to_string(pass.repaired) + " items sent back" +
                             (pass.failure.empty() ? "" : "; stopped: " + pass.failure);
    Log("verify: repaired: " + text);
    Journal(EventRow("drift repaired", text));
    return;
  }
  ++verify_status_.passes;
  verify_status_.last = NowText();
  verify_status_.last_unix = static_cast<double>(settings_.unix_now());
  verify_status_.differences.clear();
  verify_status_.differing = 0;
  const std::string before = std::exchange(verify_status_.result, "");
  if (!pass.failure.empty()) {
    verify_status_.result = "failed";
    if (before != "failed") {
      Log("verify: failed: " + pass.failure);
      Journal(EventRow("verify failed", pass.failure));
    }
    return;
  }
  std::map<ItemKey, Bytes> reported = std::exchange(reported_, {});
  if (pass.drift.empty()) {
    verify_status_.result = "ok";
    // Said when it becomes so, not every pass.
    if (before != "ok") {
      Log("verify: " + std::to_string(pass.compared) + " items read back, all as recorded");
    }
    return;
  }
  for (const Drift& drift : pass.drift) reported_[drift.key] = drift.encoder;
  verify_status_.differing = static_cast<int>(pass.drift.size());
  for (const Drift& drift : pass.drift) {
    for (const Difference& difference :
         DriftDifferences(drift.key, drift.encoder, drift.record, settings_.link.charset)) {
      if (verify_status_.differences.size() >=
          static_cast<std::size_t>(wire::kMostVerifyDifferences)) {
        break;
      }
      verify_status_.differences.push_back({difference.section, difference.item,
                                            difference.page + 1, difference.segment + 1,
                                            difference.encoder_value, difference.file_value});
    }
  }
  // An encoder restarted blank answers its factory values everywhere: one
  // event says so, not one for each item.
  if (pass.drift.size() >= 2 && pass.all_factory) {
    verify_status_.result = "reset";
    if (before == "reset" && reported == reported_) return maybe_repair();
    const std::string text =
        "the encoder's memory was reset: " + std::to_string(pass.drift.size()) + " of " +
        std::to_string(pass.compared) +
        " items hold their factory values, not what the record says";
    Log("verify: " + text);
    Journal(EventRow("memory reset", text));
  } else {
    verify_status_.result = "differs";
    constexpr std::size_t kMostLogged = 20;
    std::size_t logged = 0;
    for (const Drift& drift : pass.drift) {
      // An item found so before, holding the same, was told already.
      if (const auto told = reported.find(drift.key);
          told != reported.end() && told->second == drift.encoder) {
        continue;
      }
      const Difference difference =
          DriftDifferences(drift.key, drift.encoder, drift.record, settings_.link.charset).front();
      const std::string text = DriftItemName(difference) + " holds '" + difference.encoder_value +
                               "', the record says '" + difference.file_value + "'";
      if (logged++ < kMostLogged) {
        Log("verify: " + text);
        Journal(EventRow("drift found", text));
      }
    }
    if (logged > kMostLogged) {
      const std::string text = std::to_string(logged - kMostLogged) + " more items differ";
      Log("verify: " + text);
      Journal(EventRow("drift found", text));
    }
  }
  maybe_repair();
}

void LineArbiter::StartRepairs() {
  VerifyPass& pass = *pass_;
  pass.repairing = true;
  pass.failure.clear();
  std::map<std::string, std::size_t> at;
  const ItemKey ta = TrafficAnnouncementItem();
  for (const Drift& drift : pass.drift) {
    Bytes frame = drift.record;
    const bool entry = drift.key.command == static_cast<std::uint8_t>(Command::kRadioTextEntry);
    const auto claim = entry ? claims_.find(drift.key.index) : claims_.end();
    // The traffic announcement is the studio's to switch, never the
    // service's; a claimed entry carries the claimer's text or nothing.
    if (drift.key == ta || (claim != claims_.end() && !claim->second.frame)) {
      Remember({drift.key, drift.encoder});
      continue;
    }
    if (claim != claims_.end()) frame = *claim->second.frame;
    const std::string section = LedgerSectionOf(drift.key);
    auto [it, added] = at.try_emplace(section, pass.repair_steps.size());
    if (added) pass.repair_steps.emplace_back();
    pass.repair_steps[it->second].push_back(std::move(frame));
  }
  if (pass.repair_steps.empty()) {
    pass_.reset();
    return;
  }
  verify_status_.pass_running = true;
}

}  // namespace corvex
