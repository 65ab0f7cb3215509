// Save and Open of a fully filled settings file (every PS segment 8
// characters, every RadioText message 64), each the median of many runs, and
// the memory of a full EncoderConfig. Targets: under 2 ms each, model under
// 200 KB.
//
//   files_bench [runs]     (default 500)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "temp_folder.h"

namespace {

using namespace corvex;
using Clock = std::chrono::steady_clock;

// Any message the Save or Open path shows counts as a failure: it is printed to stderr and sets
// `failed`, which main checks after all the timed runs.
class FailingUi : public SilentUi {
 public:
  void ShowMessage(const std::string& text) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    failed = true;
  }
  bool failed = false;
};

EncoderConfig FullConfig() {
  EncoderConfig c;
  constexpr CheckState kOn = CheckState::kChecked;
  c.basic = BasicSettings{"C2A1", 31, 1, kOn, true, kOn, kOn, kOn, kOn, {}};
  c.basic.af.fill("107.9");
  c.clock = ClockSettings{"23:59", "31/12/99", "23:59  31/12/99", 48, kOn};
  c.clock_enable = true;
  // Every segment of every page is filled. Each segment is 8 bytes: "PS", two bytes above 0x7F, a
  // space, one digit and "xy".
  for (int p = 0; p < kPsPages; ++p) {
    for (int s = 0; s < kPsSegments; ++s)
      c.ps.Segment(p, s) = "PS\xC4\xD6 " + std::to_string(s % 10) + "xy";
    c.ps.loop_delay[p] = 99;
  }
  for (auto& day : c.schedule.days) {
    for (int h = 1; h <= kScheduleHours; ++h) {
      day.At(h, 1) = "10";
      day.At(h, 2) = "Yes";
    }
  }
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    c.radiotext.grid.At(r, 1) = "99";
    // Each entry is 64 bytes of one letter picked by r % 26. For example, r = 1 gives 64 'B's.
    c.radiotext.grid.At(r, 2) = std::string(64, static_cast<char>('A' + r % 26));
  }
  c.radiotext_enable = true;
  return c;
}

// Heap bytes of a string: none while its text sits in the object itself.
std::size_t HeapOf(const std::string& s) {
  const char* data = s.data();
  const char* self = reinterpret_cast<const char*>(&s);
  // A short string's text can sit inside the object itself. In that case its data pointer falls
  // within the object's own bytes, and the string costs nothing extra on the heap.
  const bool inline_text = data >= self && data < self + sizeof s;
  // The +1 counts the terminating null. Any allocator bookkeeping is not counted.
  return inline_text ? 0 : s.capacity() + 1;
}

template <class Grid>
std::size_t HeapOfGrid(const Grid& grid) {
  std::size_t bytes = 0;
  for (const std::string& cell : grid.cells) bytes += HeapOf(cell);
  return bytes;
}

// Sums only the heap of the string fields. The object's own size comes from sizeof(EncoderConfig)
// in main.
std::size_t HeapOfConfig(const EncoderConfig& c) {
  std::size_t bytes = HeapOf(c.basic.pi) + HeapOf(c.clock.rds_time) + HeapOf(c.clock.rds_date) +
                      HeapOf(c.clock.rds_text);
  for (const auto& af : c.basic.af) bytes += HeapOf(af);
  for (const auto& page : c.ps.pages) bytes += HeapOfGrid(page);
  for (const auto& day : c.schedule.days) bytes += HeapOfGrid(day);
  return bytes + HeapOfGrid(c.radiotext.grid);
}

double MedianMicros(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  // With an even count this takes the upper middle sample: 500 sorted samples give index 250. The
  // vector is never empty because runs is at least 1.
  return samples[samples.size() / 2];
}

template <class F>
double Measure(int runs, F&& run) {
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    run();
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return MedianMicros(std::move(samples));
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, and max raises that to 1 run.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
  const testing::TempFolder dir("corvex-files-bench");
  const std::string path = (dir.path() / "full.cvx").string();

  Session saved;
  saved.config = FullConfig();
  FailingUi ui;
  const std::size_t file_size = WriteSettingsFile(saved.config).bytes.size();

  const double write_us = Measure(runs, [&] { (void)WriteSettingsFile(saved.config); });
  // The file is written once so that the parse loop times only parsing.
  const std::string bytes = WriteSettingsFile(saved.config).bytes;
  const double parse_us = Measure(runs, [&] { (void)ParseSettingsFile(bytes); });
  // Every run saves to the same path, so the file that Open reads is the one the last save left.
  const double save_us = Measure(runs, [&] { (void)SaveSettingsTo(saved, ui, path); });
  Session opened;
  const LocalDateTime now{2026, 3, 5, 9, 7, 0, 4};
  const double open_us = Measure(runs, [&] { (void)OpenSettingsFile(opened, ui, now, path); });

  // Only the PS and RadioText parts are compared, using the config the last Open run produced.
  const bool same =
      opened.config.ps == saved.config.ps && opened.config.radiotext == saved.config.radiotext;

  const std::size_t object = sizeof(EncoderConfig);
  const std::size_t heap = HeapOfConfig(saved.config);
  std::printf("settings file, fully filled: %zu bytes, %d runs each (median)\n", file_size, runs);
  std::printf("  write to memory (WriteSettingsFile)   %8.1f us\n", write_us);
  std::printf("  parse from memory (ParseSettingsFile) %8.1f us\n", parse_us);
  std::printf("  Save (temporary file + rename)        %8.1f us   target < 2000 us\n", save_us);
  std::printf("  Open (read + verify + apply)          %8.1f us   target < 2000 us\n", open_us);
  std::printf(
      "EncoderConfig, fully filled: %zu bytes object + %zu bytes heap = %.1f KB"
      "   target < 200 KB\n",
      object, heap, static_cast<double>(object + heap) / 1024.0);
  // A failed round trip returns 1 before the timing targets are looked at.
  if (ui.failed || !same) {
    std::printf("FAILED: the file did not round-trip\n");
    return 1;
  }
  // Only Save, Open and memory have targets. The in-memory write and parse times are just
  // reported.
  return save_us < 2000 && open_us < 2000 && object + heap < 200 * 1024 ? 0 : 1;
}
