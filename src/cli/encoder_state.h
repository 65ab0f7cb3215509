#pragma once
// The encoder's state that corvex-cli keeps beside a settings file between
// runs (FILE.state, core/files/encoder_state_file.h), so that
// `send-all --changes FILE` sends only what the encoder lacks.

#include <string>

#include "core/operations/encoder_ledger.h"

namespace corvex::cli {

// Taken at the start of send-all or read-all of `file`. The state on disk is
// read (when `load`) and removed at once, so that a run that fails or is
// stopped part way leaves none behind; one that cannot be removed is not
// trusted. Standard input or output ("-") has no state.
class KeptState {
 public:
  KeptState(const std::string& file, bool load);
  EncoderLedger& ledger() { return ledger_; }
  // Writes the ledger beside the file when `keep` (the run succeeded, or was
  // refused before anything went out) and it knows something. A state that
  // cannot be written is reported on stderr; the run keeps its outcome (the
  // next --changes then sends everything).
  void Keep(bool keep);

 private:
  std::string file_;
  bool usable_ = false;
  EncoderLedger ledger_;
};

}  // namespace corvex::cli
