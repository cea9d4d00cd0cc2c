// The program's icon (the same drawing as the desktop entry's), for the
// windows' title bars and task bar.
#pragma once

#include <QIcon>

namespace tarvek {

// Drawn from the built-in SVG at the usual icon sizes; never null.
QIcon ProgramIcon();

}  // namespace tarvek
