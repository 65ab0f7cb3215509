/*
 * Keeps the encoder's ledger between runs. The constructor loads the state file and deletes it,
 * and Keep writes it back only after a run that should keep it.
 */
#include "cli/encoder_state.h"

#include <cstdio>

#include "cli/standard_streams.h"
#include "core/files/encoder_state_file.h"

namespace corvex::cli {

KeptState::KeptState(const std::string& file, bool load) : file_(file) {
  // Standard input or output has no file beside it, so usable_ stays false and Keep never writes.
  if (file_ == kStandardStream) return;
  if (load) {
    if (const std::optional<EncoderState> state = LoadEncoderState(file_)) {
      ledger_.Restore(state->port, state->charset, state->frames);
    }
  }
  // The file is removed even when load is false, so an old state never outlives a run that did not
  // read it.
  usable_ = RemoveEncoderState(file_);
  if (!usable_) {
    // A state that stays whatever happens next could soon be wrong.
    ledger_.Clear();
    std::fprintf(stderr, "corvex-cli: cannot remove %s; the encoder's state is not kept\n",
                 EncoderStatePath(file_).c_str());
  }
}

void KeptState::Keep(bool keep) {
  // Nothing is written when the removal failed, when the run should not keep its state, or when
  // the ledger knows nothing.
  if (!usable_ || !keep || ledger_.empty()) return;
  const EncoderState state{ledger_.port(), ledger_.charset(), ledger_.Frames()};
  const std::string error = SaveEncoderState(file_, state);
  if (!error.empty()) {
    std::fprintf(stderr, "corvex-cli: cannot keep the encoder's state in %s: %s\n",
                 EncoderStatePath(file_).c_str(), error.c_str());
  }
}

}  // namespace corvex::cli
