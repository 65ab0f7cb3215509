#include "core/station/station_status.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/config.h"
#include "core/limits.h"
#include "core/link/frame.h"

namespace corvex {

std::string LedgerSection::State() const {
  if (known == 0) return "unknown";
  if (known >= items) return "known";
  return std::to_string(known) + " of " + std::to_string(items);
}

namespace {

struct Rule {
  std::string name;
  std::function<bool(const ItemKey&)> holds;
  int items;
};

const std::vector<Rule>& Rules() {
  static const std::vector<Rule> kRules = [] {
    std::vector<Rule> rules;
    // The clock time is no item the service can know: the encoder's clock runs
    // on from whatever was written, and its reads are not recorded. Counted,
    // it would leave Basic "39 of 40" after a whole Send All or Read All.
    static constexpr std::array<Command, 7> kBasic = {Command::kPi, Command::kTp,  Command::kDi,
                                                      Command::kAf, Command::kPty, Command::kTa,
                                                      Command::kMs};
    rules.push_back({"Basic",
                     [](const ItemKey& key) {
                       return std::any_of(kBasic.begin(), kBasic.end(), [&](Command code) {
                         return key.command == static_cast<std::uint8_t>(code);
                       });
                     },
                     static_cast<int>(kBasic.size())});
    // The flag bank apart from Basic's values: a read covers only the clock
    // and RadioText flags of its 32, which counted with Basic would leave
    // Basic short after a whole Read All.
    rules.push_back({"Enable flags",
                     [](const ItemKey& key) {
                       return key.command == static_cast<std::uint8_t>(Command::kEnableFlag);
                     },
                     32});
    for (int page = 0; page < kPsPages; ++page) {
      rules.push_back({"PSN page " + std::to_string(page + 1),
                       [page](const ItemKey& key) {
                         return key.command == static_cast<std::uint8_t>(Command::kPsSegment) &&
                                key.page == '0' + page;
                       },
                       kPsSegments});
    }
    const auto schedule = [](const ItemKey& key) {
      return key.command == static_cast<std::uint8_t>(Command::kScheduleEntry);
    };
    for (int day = 0; day < kScheduleDays; ++day) {
      rules.push_back(
          {std::string("Schedule ") + kDayNames[day],
           [day, schedule](const ItemKey& key) { return schedule(key) && key.index / 24 == day; },
           24});
    }
    rules.push_back({"Schedule spare slots",
                     [schedule](const ItemKey& key) { return schedule(key) && key.index >= 168; },
                     32});
    rules.push_back({"Radiotext",
                     [](const ItemKey& key) {
                       return key.command == static_cast<std::uint8_t>(Command::kRadioTextEntry);
                     },
                     kRadioTextEntries});

    return rules;
  }();
  return kRules;
}

}  // namespace

std::string LedgerSectionOf(const ItemKey& key) {
  for (const Rule& rule : Rules()) {
    if (rule.holds(key)) return rule.name;
  }
  return {};
}

std::vector<LedgerSection> LedgerSummaryOf(const EncoderLedger& ledger) {
  const std::vector<Rule>& rules = Rules();
  std::vector<LedgerSection> sections;
  for (const Rule& rule : rules) sections.push_back({rule.name, 0, rule.items});
  for (const Bytes& frame : ledger.Frames()) {
    const std::optional<ItemKey> key = ItemKeyOf(frame);
    if (!key) continue;
    for (std::size_t i = 0; i < rules.size(); ++i) {
      if (rules[i].holds(*key)) {
        ++sections[i].known;
        break;
      }
    }
  }
  return sections;
}

}  // namespace corvex
