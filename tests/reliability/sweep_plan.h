#pragma once
// Every frame of a fault-free Send All and Read All, in the order they go
// out, written down from the transaction table rather than taken from the
// program: what the frame is, which tab transaction it belongs to, what the
// view shows while it goes out, and, for a read, which values its accepted
// reply brings into the model. A fault at frame N must leave the model as the
// first N-1 frames of this plan make it, and the view on frame N's step.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/ports.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"
#include "core/session.h"

namespace corvex::testing {

inline constexpr int kEnqCode = -1;  // the link check: 0x05 alone, no frame

struct PlannedFrame {
  std::string transaction;  // "Basic", "PSN page 3", "Schedule Wednesday", "Radiotext"
  std::string what;         // "ENQ", "connect", "flag 4", "PI", "segment 25", "blank slot 168"
  int code = kEnqCode;      // command code
  int index = 0;            // index byte
  MainTab tab = MainTab::kBasic;
  int page = 0;
  int day = 0;
  // The values its accepted reply (or, for the connect of a page, day or
  // RadioText read, the Clear that follows it) changes, copied from the
  // model that a complete Read All leaves; empty for sends.
  std::function<void(Session& model, const Session& full)> apply;
};

// Whether `frame` (as the encoder received it) is the planned one.
inline bool Matches(const PlannedFrame& plan, const Bytes& frame) {
  if (plan.code == kEnqCode) return frame.size() == 1 && frame[0] == 0x05;
  return frame.size() >= 5 && frame[0] == 0x02 && frame[1] == plan.code && frame[2] == plan.index;
}

namespace plan_detail {

struct Walk {
  std::vector<PlannedFrame> frames;
  std::string transaction;
  MainTab tab = MainTab::kBasic;
  int page = 0;
  int day = 0;

  void Add(std::string what, int code, int index,
           std::function<void(Session&, const Session&)> apply = {}) {
    frames.push_back({transaction, std::move(what), code, index, tab, page, day, std::move(apply)});
  }
  // ENQ and connect; `after_connect` is what the transaction does to the
  // model once the connect is acknowledged.
  void Open(std::function<void(Session&, const Session&)> after_connect = {}) {
    Add("ENQ", kEnqCode, 0);
    Add("connect", 0x08, 0, std::move(after_connect));
  }
};

inline std::string Day(int d) { return std::string("Schedule ") + kDayNames[d]; }

}  // namespace plan_detail

// Send All of `start`: Basic (the 32 flags, PI, TP, TA, PTY, M/S, CT when
// asked, DI, AF), the ten pages (50 segments each), the seven days (24
// entries, then the blank slots 168..199), RadioText (32 flags, 50 entries).
inline std::vector<PlannedFrame> PlanSendAll(const Session& start) {
  plan_detail::Walk w;
  w.page = start.view.ps_page;
  w.day = start.view.schedule_day;
  w.transaction = "Basic";
  w.tab = MainTab::kBasic;
  w.Open();
  for (int f = 0; f < 32; ++f) w.Add("flag " + std::to_string(f), 0x09, f);
  w.Add("PI", 0x01, 0);
  w.Add("TP", 0x02, 0);
  w.Add("TA", 0x0E, 0);
  w.Add("PTY", 0x0D, 0);
  w.Add("M/S", 0x0F, 0);
  if (start.config.clock.send_ct == CheckState::kChecked) w.Add("CT", 0x10, 0);
  w.Add("DI", 0x04, 0);
  w.Add("AF", 0x05, 0);
  w.tab = MainTab::kPsn;
  for (int p = 0; p < kPsPages; ++p) {
    w.page = p;
    w.transaction = "PSN page " + std::to_string(p + 1);
    w.Open();
    for (int s = 0; s < kPsSegments; ++s) w.Add("segment " + std::to_string(s), 0x1C, s);
  }
  w.tab = MainTab::kSchedule;
  for (int d = 0; d < kScheduleDays; ++d) {
    w.day = d;
    w.transaction = plan_detail::Day(d);
    w.Open();
    for (int h = 0; h < kScheduleHours; ++h) w.Add("entry " + std::to_string(h), 0x1F, d * 24 + h);
    for (int slot = 168; slot <= 199; ++slot) {
      w.Add("blank slot " + std::to_string(slot), 0x1F, slot);
    }
  }
  w.tab = MainTab::kRadioText;
  w.transaction = "Radiotext";
  w.Open();
  for (int f = 0; f < 32; ++f) w.Add("flag " + std::to_string(f), 0x09, f);
  for (int e = 0; e < kRadioTextEntries; ++e) w.Add("entry " + std::to_string(e), 0x07, e);
  return w.frames;
}

// Read All from `start`: Basic (flag 4, flag 2, PI, TP, TA, PTY, M/S, CT,
// DI, AF), the ten pages (cleared after the connect, 50 segments), the seven
// days (cleared after the connect, 24 entries), RadioText (cleared after the
// connect, flag 4, flag 2, 50 entries).
inline std::vector<PlannedFrame> PlanReadAll(const Session& start) {
  plan_detail::Walk w;
  w.page = start.view.ps_page;
  w.day = start.view.schedule_day;
  w.transaction = "Basic";
  w.tab = MainTab::kBasic;
  auto flags = [&w] {
    w.Add("flag 4", 0x09, 4,
          [](Session& m, const Session& f) { m.config.clock_enable = f.config.clock_enable; });
    w.Add("flag 2", 0x09, 2, [](Session& m, const Session& f) {
      m.config.radiotext_enable = f.config.radiotext_enable;
    });
  };
  w.Open();
  flags();
  w.Add("PI", 0x01, 0, [](Session& m, const Session& f) { m.config.basic.pi = f.config.basic.pi; });
  w.Add("TP", 0x02, 0, [](Session& m, const Session& f) {
    m.config.basic.traffic_program = f.config.basic.traffic_program;
  });
  w.Add("TA", 0x0E, 0, [](Session& m, const Session& f) {
    m.config.basic.traffic_announce = f.config.basic.traffic_announce;
  });
  w.Add("PTY", 0x0D, 0, [](Session& m, const Session& f) {
    m.config.basic.program_type = f.config.basic.program_type;
  });
  w.Add("M/S", 0x0F, 0, [](Session& m, const Session& f) {
    m.config.basic.music_speech = f.config.basic.music_speech;
  });
  w.Add("CT", 0x10, 0, [](Session& m, const Session& f) {
    m.config.clock.rds_time = f.config.clock.rds_time;
    m.config.clock.rds_date = f.config.clock.rds_date;
    m.config.clock.rds_text = f.config.clock.rds_text;
    m.config.clock.ct_offset_index = f.config.clock.ct_offset_index;
    m.view.clock_dialog = f.view.clock_dialog;
  });
  w.Add("DI", 0x04, 0, [](Session& m, const Session& f) {
    m.config.basic.stereo = f.config.basic.stereo;
    m.config.basic.artificial = f.config.basic.artificial;
    m.config.basic.compressed = f.config.basic.compressed;
    m.config.basic.dynamic = f.config.basic.dynamic;
  });
  w.Add("AF", 0x05, 0, [](Session& m, const Session& f) { m.config.basic.af = f.config.basic.af; });

  w.tab = MainTab::kPsn;
  for (int p = 0; p < kPsPages; ++p) {
    w.page = p;
    w.transaction = "PSN page " + std::to_string(p + 1);
    w.Open([p](Session& m, const Session&) {
      m.view.ps_page = p;
      ClearPsPage(m.config, p);
    });
    for (int s = 0; s < kPsSegments; ++s) {
      w.Add("segment " + std::to_string(s), 0x1C, s, [p, s](Session& m, const Session& f) {
        const int row = PsPageSet::Row(s), col = PsPageSet::Col(s);
        m.config.ps.pages[p].At(row, col) = f.config.ps.pages[p].At(row, col);
        m.config.ps.pages[p].SetFilled(row, col, f.config.ps.pages[p].Filled(row, col));
        if (s == 0) m.config.ps.loop_delay[p] = f.config.ps.loop_delay[p];
      });
    }
  }
  w.tab = MainTab::kSchedule;
  for (int d = 0; d < kScheduleDays; ++d) {
    w.day = d;
    w.transaction = plan_detail::Day(d);
    w.Open([d](Session& m, const Session&) {
      m.view.schedule_day = d;
      ClearSchedule(m.config.schedule, d);
    });
    for (int h = 0; h < kScheduleHours; ++h) {
      w.Add("entry " + std::to_string(h), 0x1F, d * 24 + h, [d, h](Session& m, const Session& f) {
        for (int col : {1, 2}) {
          m.config.schedule.days[d].At(h + 1, col) = f.config.schedule.days[d].At(h + 1, col);
        }
      });
    }
  }
  w.tab = MainTab::kRadioText;
  w.transaction = "Radiotext";
  w.Open([](Session& m, const Session&) { ClearRadioText(m.config); });
  flags();
  for (int e = 0; e < kRadioTextEntries; ++e) {
    w.Add("entry " + std::to_string(e), 0x07, e, [e](Session& m, const Session& f) {
      RadioTextGrid& grid = m.config.radiotext.grid;
      const RadioTextGrid& full = f.config.radiotext.grid;
      grid.At(e + 1, 1) = full.At(e + 1, 1);
      grid.At(e + 1, 2) = full.At(e + 1, 2);
      grid.SetFilled(e + 1, 2, full.Filled(e + 1, 2));
    });
  }
  return w.frames;
}

// `start` with the effects of the first `count` frames of `plan`.
inline Session AfterFrames(const std::vector<PlannedFrame>& plan, int count, const Session& start,
                           const Session& full) {
  Session model = start;
  for (int i = 0; i < count; ++i) {
    if (plan[i].apply) plan[i].apply(model, full);
  }
  return model;
}

// The model a fault at frame `n` (from 1) of a Read All must leave: `start`
// with the effects of the transactions before frame n's (a read that fails
// leaves its tab as it was), and the view on frame n's step.
inline Session ExpectedAfterFault(const std::vector<PlannedFrame>& plan, int n,
                                  const Session& start, const Session& full) {
  int kept = n - 1;
  while (kept > 0 && plan[kept - 1].transaction == plan[n - 1].transaction) --kept;
  Session model = AfterFrames(plan, kept, start, full);
  const PlannedFrame& failed = plan[n - 1];
  model.view.main_tab = failed.tab;
  model.view.ps_page = failed.page;
  model.view.schedule_day = failed.day;
  return model;
}

// Where faults go: every command kind and every transaction boundary, in
// Send All (`send`) and Read All (`read`), which share most positions. The
// time-out kinds (2.5 s each) take the positions marked kSlow only.
enum At : std::uint8_t { kNo, kFast, kSlow };

struct PickRow {
  const char* transaction;
  const char* what;
  At send;
  At read;
};

inline const std::vector<PickRow>& PickTable() {
  static const std::vector<PickRow> rows = {
      {"Basic", "ENQ", kSlow, kSlow},
      {"Basic", "connect", kSlow, kSlow},
      {"Basic", "flag 0", kFast, kNo},
      {"Basic", "flag 4", kNo, kSlow},
      {"Basic", "flag 2", kFast, kFast},
      {"Basic", "flag 31", kSlow, kNo},
      {"Basic", "PI", kSlow, kSlow},
      {"Basic", "TP", kFast, kFast},
      {"Basic", "TA", kFast, kFast},
      {"Basic", "PTY", kFast, kFast},
      {"Basic", "M/S", kFast, kFast},
      {"Basic", "CT", kFast, kSlow},
      {"Basic", "DI", kFast, kFast},
      {"Basic", "AF", kSlow, kSlow},
      {"PSN page 1", "ENQ", kFast, kFast},
      {"PSN page 1", "connect", kFast, kFast},
      {"PSN page 1", "segment 0", kFast, kFast},
      {"PSN page 1", "segment 25", kSlow, kSlow},
      {"PSN page 1", "segment 49", kFast, kFast},
      {"PSN page 2", "ENQ", kSlow, kSlow},
      {"PSN page 2", "connect", kFast, kFast},
      {"PSN page 2", "segment 0", kFast, kFast},
      {"PSN page 10", "segment 49", kFast, kFast},
      {"Schedule Monday", "ENQ", kFast, kFast},
      {"Schedule Monday", "connect", kFast, kFast},
      {"Schedule Monday", "entry 0", kFast, kFast},
      {"Schedule Monday", "entry 12", kSlow, kSlow},
      {"Schedule Monday", "entry 23", kFast, kFast},
      {"Schedule Monday", "blank slot 168", kSlow, kNo},
      {"Schedule Monday", "blank slot 199", kFast, kNo},
      {"Schedule Tuesday", "ENQ", kFast, kFast},
      {"Schedule Tuesday", "connect", kSlow, kSlow},
      {"Schedule Sunday", "blank slot 168", kFast, kNo},
      {"Schedule Sunday", "entry 23", kNo, kFast},
      {"Radiotext", "ENQ", kFast, kFast},
      {"Radiotext", "connect", kFast, kSlow},
      {"Radiotext", "flag 0", kSlow, kNo},
      {"Radiotext", "flag 31", kFast, kNo},
      {"Radiotext", "flag 4", kNo, kFast},
      {"Radiotext", "flag 2", kNo, kSlow},
      {"Radiotext", "entry 0", kFast, kFast},
      {"Radiotext", "entry 25", kSlow, kSlow},
      {"Radiotext", "entry 49", kSlow, kSlow},  // the last frame
  };
  return rows;
}

struct Pick {
  const char* transaction;
  const char* what;
  bool slow;
};

inline std::vector<Pick> PicksOf(At PickRow::*column) {
  std::vector<Pick> picks;
  for (const PickRow& row : PickTable()) {
    if (row.*column != kNo) picks.push_back({row.transaction, row.what, row.*column == kSlow});
  }
  return picks;
}
inline const std::vector<Pick>& SendPicks() {
  static const std::vector<Pick> picks = PicksOf(&PickRow::send);
  return picks;
}
inline const std::vector<Pick>& ReadPicks() {
  static const std::vector<Pick> picks = PicksOf(&PickRow::read);
  return picks;
}

// Frame numbers (from 1) of the picks in `plan`; 0 for a pick not found.
inline std::vector<int> PickPositions(const std::vector<PlannedFrame>& plan,
                                      const std::vector<Pick>& picks, bool slow_only) {
  std::vector<int> positions;
  for (const Pick& pick : picks) {
    if (slow_only && !pick.slow) continue;
    int found = 0;
    for (std::size_t i = 0; i < plan.size() && found == 0; ++i) {
      if (plan[i].transaction == pick.transaction && plan[i].what == pick.what) {
        found = static_cast<int>(i) + 1;
      }
    }
    positions.push_back(found);
  }
  return positions;
}

inline bool OpensTransaction(const PlannedFrame& frame) {
  return frame.what == "ENQ" || frame.what == "connect";
}

// Whether a fault of `kind` at `frame` ends in the 2.5 s reply deadline
// rather than at once: no answer or half an answer. (A NAK ends a wait at
// once, even where a read reply of several bytes is awaited.)
inline bool WaitsForDeadline(const std::string& kind, const PlannedFrame&, bool) {
  return kind == "silent" || kind == "drop" || kind == "short" || kind == "exit";
}

// The positions a sweep of `kind` takes: every pick, except that a case
// that waits for the deadline takes the `slow` picks only (all cases do when
// `slow_only`); a wrong checksum exists only in a read reply; and the kinds
// that look the same as "silent" to the program (a dropped frame; half of a
// lone ACK, which is nothing) take every third of their positions.
inline std::vector<int> SweepPositions(const std::vector<PlannedFrame>& plan,
                                       const std::vector<Pick>& picks, const std::string& kind,
                                       bool read_op, bool slow_only) {
  const std::vector<int> all = PickPositions(plan, picks, false);
  std::vector<int> positions;
  for (std::size_t i = 0; i < picks.size(); ++i) {
    const int n = all[i];
    if (n <= 0) {
      positions.push_back(n);  // the caller reports a pick that names no frame
      continue;
    }
    const PlannedFrame& frame = plan[n - 1];
    if (kind == "badsum" && OpensTransaction(frame)) continue;
    if ((slow_only || WaitsForDeadline(kind, frame, read_op)) && !picks[i].slow) continue;
    positions.push_back(n);
  }
  if (kind == "drop" || (kind == "short" && !read_op)) {
    std::vector<int> some;
    for (std::size_t i = 0; i < positions.size(); i += 3) some.push_back(positions[i]);
    positions = some;
  }
  return positions;
}

}  // namespace corvex::testing
