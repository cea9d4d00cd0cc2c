// Room for a caption in the title bar the window manager draws, so that a
// small dialog sized to its contents does not cut its own caption short.
#pragma once

#include <QString>

namespace tarvek {

// Width in pixels that a window needs for `caption`, its icon and its close box.
int TitleBarWidth(const QString& caption);

}  // namespace tarvek
