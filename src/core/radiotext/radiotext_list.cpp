#include "core/config.h"
#include "core/radiotext/radiotext.h"

namespace corvex {

void ClearRadioText(Session& session) {
  // Every cell loses text and shading; headings, numbers and "00" come back.
  session.config.radiotext.grid = MakeEmptyRadioTextGrid();
  session.config.radiotext_enable = false;
}

}  // namespace corvex
