#include "core/config.h"
#include "core/radiotext/radiotext.h"

namespace corvex {

void ClearRadioText(EncoderConfig& config) {
  // Every cell loses text and shading; headings, numbers and "00" come back.
  config.radiotext.grid = MakeEmptyRadioTextGrid();
  config.radiotext_enable = false;
}

}  // namespace corvex
