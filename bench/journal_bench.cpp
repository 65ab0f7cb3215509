// What the station service's journal costs the line: one transaction's rows
// (its write row and its transaction row, each its own SQLite transaction in
// WAL mode with synchronous=NORMAL) written into a database in a temporary
// folder, the median and the 99th percentile of many, and a history page.
//
//   journal_bench [transactions]     (default 2000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/station/journal_sink.h"
#include "station/journal.h"

int main(int argc, char* argv[]) {
  using namespace corvex;
  using Clock = std::chrono::steady_clock;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  char folder_template[] = "/tmp/journal_bench.XXXXXX";
  const char* folder = ::mkdtemp(folder_template);
  if (folder == nullptr) return 1;
  station::Journal journal(folder, 90, [](const std::string&) {});
  if (!journal.Open()) return 1;
  JournalRow write;
  write.kind = JournalKind::kWrite;
  write.client = "corvex-cli[4711]";
  write.what = "Send Radiotext entry 5";
  write.result = "written";
  write.section = "Radiotext";
  write.item = "Entry 5";
  write.from = "time 30 \"Now playing: something before\"";
  write.to = "time 30 \"Now playing: something else entirely, sixty-four bytes long\"";
  JournalRow done;
  done.kind = JournalKind::kTransaction;
  done.client = write.client;
  done.what = write.what;
  done.result = "ok";
  done.frames = 3;
  done.seconds = 0.12;
  std::vector<double> micros;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    journal.Note(write);
    journal.Note(done);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  const auto page_start = Clock::now();
  wire::HistoryAsked asked;
  asked.most = wire::kMostHistoryRows;
  const wire::HistoryReply page = journal.Read(asked);
  const double page_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - page_start).count();
  std::printf("journal: one transaction's rows: median %.1f us, p99 %.1f us (%d runs)\n",
              micros[micros.size() / 2], micros[micros.size() * 99 / 100], runs);
  std::printf("journal: a history page of %zu rows: %.2f ms\n", page.rows.size(), page_ms);
  std::filesystem::remove_all(folder);
  return 0;
}
