// The receiver preview's work per tick (page on air, PS and RadioText
// play-out, rendering through the receiver's table, PTY name, clock), the
// check of one 64-character text as typed, and lint over a fully filled
// settings file, each the median of many runs. A preview that ticks ten
// times a second must stay below 1 % of a core: 1000 us of work a second,
// so under 100 us a tick; the bench reports the share.
//
//   onair_bench [runs]     (default 2000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/charset/charset.h"
#include "core/onair/on_air.h"

namespace {

using namespace corvex;
using Clock = std::chrono::steady_clock;

// Every segment and entry in use, with characters a radio shows otherwise
// (Ä Ö é ’ …), every slot enabled: the most the checks and the preview see.
EncoderConfig FullConfig() {
  EncoderConfig c;
  c.basic.program_type = 10;
  c.clock_enable = true;
  c.clock.rds_time = "23:59";
  c.clock.rds_date = "31/12/26";
  c.clock.ct_offset_index = 26;
  for (int p = 0; p < kPsPages; ++p) {
    for (int s = 0; s < kPsSegments; ++s) {
      c.ps.Segment(p, s) = "PS\xC4\xD6\xE9" + std::to_string(s % 10) + "\x92\x85";
    }
    c.ps.loop_delay[p] = 1;
  }
  for (auto& day : c.schedule.days) {
    for (int h = 1; h <= kScheduleHours; ++h) {
      day.At(h, Col(ScheduleColumn::kPage)) = std::to_string(h % kPsPages + 1);
      day.At(h, Col(ScheduleColumn::kEnabled)) = "Yes";
    }
  }
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    c.radiotext.grid.At(r, Col(RadioTextColumn::kTime)) = r % 7 == 0 ? "00" : "07";
    std::string text =
        "Now \x93"
        "playing\x94 \x96 Caf\xE9 ";
    text.resize(kRadioTextWidth, static_cast<char>('A' + r % 26));
    c.radiotext.grid.At(r, Col(RadioTextColumn::kText)) = text;
  }
  c.radiotext_enable = true;
  return c;
}

template <class F>
double MedianMicros(int runs, F&& run) {
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    run(i);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  const EncoderConfig config = FullConfig();
  const LocalDateTime now{2026, 3, 9, 8, 15, 0, 1};
  constexpr double kTicksPerSecond = 10;

  std::size_t sink = 0;  // keeps the results alive
  const auto tick = [&](WireCharset charset) {
    return MedianMicros(runs, [&](int i) {
      const ReceiverFrame frame = ReceiverFrameAt(config, 3, now, std::int64_t{i} * 100,
                                                  PreviewSettings{charset, PtyNames::kRds});
      sink += frame.ps.size() + frame.radiotext.size();
    });
  };
  const double tick_1252_us = tick(WireCharset::kWindows1252);
  const double tick_rds_us = tick(WireCharset::kRds);
  const double now_next_us =
      MedianMicros(runs, [&](int) { sink += NowNextText(NowAndNext(config, 3, now)).size(); });
  const std::string& typed = config.radiotext.grid.At(1, Col(RadioTextColumn::kText));
  const double keystroke_us = MedianMicros(
      runs, [&](int) { sink += ViewOnRadio(typed, WireCharset::kWindows1252).differences.size(); });
  std::size_t findings = 0;
  const double lint_us = MedianMicros(std::max(1, runs / 20), [&](int) {
    findings = LintFindings(config, WireCharset::kWindows1252, 3, now).size();
  });

  const double worst_tick = std::max(tick_1252_us, tick_rds_us);
  const double share = worst_tick * kTicksPerSecond / 1e6 * 100;
  std::printf("receiver preview, fully filled settings, %d runs each (median)\n", runs);
  std::printf("  tick, windows-1252 wire           %8.2f us\n", tick_1252_us);
  std::printf("  tick, rds wire                    %8.2f us\n", tick_rds_us);
  std::printf("  now/next for the week view        %8.2f us\n", now_next_us);
  std::printf("  check of one 64-character text    %8.2f us\n", keystroke_us);
  std::printf("  lint, whole file (%zu findings)  %8.1f us\n", findings, lint_us);
  std::printf("  at %.0f ticks a second: %.4f %% of a core   target < 1 %%\n", kTicksPerSecond,
              share);
  return sink > 0 && share < 1.0 ? 0 : 1;
}
