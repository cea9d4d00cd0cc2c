// What the window manager is told about a window's title-bar buttons. Qt
// leaves every function to the window manager when a window asks for none
// of its buttons; windows that must not be closed or minimised say so here.
#pragma once

class QWidget;

namespace tarvek {

// The window keeps its caption and may be moved, nothing else: no close,
// minimise or maximise button. Call it once the window is shown. Window
// systems other than X11 follow the Qt window flags alone.
void OfferNoTitleBarButtons(QWidget& window);

// The close button only, for dialogs: no minimise or maximise; a dialog is
// resized only when it has a size grip (file dialogs), so that window
// managers that tie maximise to resizing do not offer it either.
void OfferCloseButtonOnly(QWidget& window, bool resizable);

// Every dialog shown from now on (message boxes, file dialogs, the password
// and code windows) offers the close button only, unless it asks for other
// buttons itself. Installing it again does nothing.
void InstallDialogTitleBars();

}  // namespace tarvek
