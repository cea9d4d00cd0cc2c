/*
 * Tells X11 window managers, through the Motif hints property, which title-bar functions and
 * decorations a window gets. It also installs an application-wide filter that gives each shown
 * dialog the close button only. SetMotifHints does the work and returns quietly off the xcb
 * platform, in a build without XCB, or when the connection or atom is missing; the public
 * functions only pick the bit masks.
 */
#include "ui/common/title_bar_hints.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>

#if TARVEK_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace tarvek {

namespace {

// The Motif hints that X11 window managers read for a window's functions
// and decorations.
enum : std::uint32_t {
  kHintFunctions = 1,
  kHintDecorations = 2,
  kFunctionResize = 2,
  kFunctionMove = 4,
  kFunctionClose = 32,
  kDecorationBorder = 2,
  kDecorationResizeHandle = 4,
  kDecorationTitle = 8,
  kDecorationMenu = 16,
};

void SetMotifHints(QWidget& window, std::uint32_t functions, std::uint32_t decorations) {
#if TARVEK_HAS_XCB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  // XCB allocates the reply, and it is freed with free() once the property is written.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (atom == nullptr) return;
  // Five 32-bit words: the first says both the functions and the decorations fields are valid, and
  // the last two stay zero.
  const std::array<std::uint32_t, 5> hints{kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom->atom, atom->atom, 32, hints.size(), hints.data());
  xcb_flush(connection);
  std::free(atom);
#else
  (void)window;
  (void)functions;
  (void)decorations;
#endif
}

}  // namespace

void OfferNoTitleBarButtons(QWidget& window) {
  SetMotifHints(window, kFunctionMove, kDecorationBorder | kDecorationTitle);
}

void OfferCloseButtonOnly(QWidget& window, bool resizable) {
  // Resizable gives functions 2|4|32 = 38 and decorations 2|4|8|16 = 30; otherwise the masks are
  // 36 and 26.
  SetMotifHints(window, kFunctionMove | kFunctionClose | (resizable ? static_cast<unsigned>(kFunctionResize) : 0u),
                kDecorationBorder | kDecorationTitle | kDecorationMenu |
                    (resizable ? static_cast<unsigned>(kDecorationResizeHandle) : 0u));
}

namespace {

class DialogTitleBars : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow()) return false;
    const Qt::WindowFlags flags = dialog->windowFlags();
    // A dialog that chose its buttons (or none, as the working transmission
    // window) keeps its choice.
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) return false;
    // Customised flags without a close hint mean the dialog wants no buttons, so it is left alone.
    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowCloseButtonHint)) return false;
    OfferCloseButtonOnly(*dialog, dialog->isSizeGripEnabled());
    // The event is never consumed, so the dialog shows as usual.
    return false;
  }
};

}  // namespace

void InstallDialogTitleBars() {
  QCoreApplication* app = QCoreApplication::instance();
  // Finding the named child here is what makes a second call a no-op.
  if (app == nullptr || app->findChild<DialogTitleBars*>(QStringLiteral("tarvekDialogTitleBars"))) return;
  auto* filter = new DialogTitleBars(app);
  filter->setObjectName(QStringLiteral("tarvekDialogTitleBars"));
  app->installEventFilter(filter);
}

}  // namespace tarvek
