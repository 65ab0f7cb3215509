/*
 * Builds the program's icon from resource PNGs at six sizes, 16 to 256 pixels.
 */
#include "ui/app_icon.h"

namespace corvex {

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/corvex/icons/velmora-corvex-%1.png").arg(size),
                 QSize(size, size));
  }
  return icon;
}

}  // namespace corvex
