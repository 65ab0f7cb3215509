#pragma once
// The encoder's commands, once: each code with what the program sends and
// the encoder answers, and the names it goes by. The frame rules (what the
// station service lets through and how long an answer is), the trace (the
// line monitor and --trace) and the service's log all read this table.

#include <cstdint>
#include <span>

#include "core/link/frame.h"

namespace corvex {

struct CommandInfo {
  Command command;
  // The line monitor's and --trace's name: "RadioText", "MS".
  const char* trace_name;
  // The station service's log name: "Radiotext entry", "M/S".
  const char* log_name;
  int read_request;   // payload characters of the read request (-1: no read)
  int read_answer;    // payload characters of the read's reply frame
  int write_request;  // payload characters of the write
  int max_index;      // the highest index (0: the command has one item)
};

// Every command the program sends, by code.
std::span<const CommandInfo> Commands();

// The row of `code`; null for a code the program never sends.
const CommandInfo* CommandInfoOf(std::uint8_t code);

}  // namespace corvex
