#pragma once
// The program's icon (window, About box), from the program's resources.

#include <QIcon>

namespace corvex {

QIcon AppIcon();

}  // namespace corvex
