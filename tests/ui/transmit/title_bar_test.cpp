// What an X11 window manager is told about the title-bar buttons of the
// transmission window and the dialogs: read back from the X server, since
// Qt's own flags leave every button to the window manager when a window
// asks for none. Runs on a virtual X display; skipped without one.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "ui/shell/login_form.h"
#include "ui/common/title_bar_hints.h"
#include "ui/transmit/mod_transmit_form.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

enum : std::uint32_t {
  kHintFunctions = 1,
  kHintDecorations = 2,
  kFunctionAll = 1,
  kFunctionResize = 2,
  kFunctionMinimize = 8,
  kFunctionMaximize = 16,
  kFunctionClose = 32,
  kDecorationAll = 1,
  kDecorationMinimize = 32,
  kDecorationMaximize = 64,
};

struct MotifHints {
  std::uint32_t flags, functions, decorations;
};

std::optional<MotifHints> ReadMotifHints(QWidget& window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
  if (atom == nullptr) return std::nullopt;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 0, 5),
      nullptr);
  std::free(atom);
  if (reply == nullptr) return std::nullopt;
  std::optional<MotifHints> hints;
  if (xcb_get_property_value_length(reply) >= 12) {
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    hints = MotifHints{values[0], values[1], values[2]};
  }
  std::free(reply);
  return hints;
}

class TitleBarTest : public WindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    WindowTest::SetUp();
  }

  static std::optional<MotifHints> HintsOfShown(QWidget& window) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    return ReadMotifHints(window);
  }
};

TEST_F(TitleBarTest, TheWorkingTransmissionWindowCannotBeClosedMinimisedOrMaximised) {
  TModTransmitForm form;
  form.ShowForWork(false, false);
  const std::optional<MotifHints> working = HintsOfShown(form);
  ASSERT_TRUE(working.has_value());
  // The functions are listed, so the window manager offers only those.
  EXPECT_TRUE(working->flags & kHintFunctions);
  EXPECT_EQ(working->functions & (kFunctionAll | kFunctionClose | kFunctionMinimize | kFunctionMaximize), 0u);
  EXPECT_TRUE(working->flags & kHintDecorations);
  EXPECT_EQ(working->decorations & (kDecorationAll | kDecorationMinimize | kDecorationMaximize), 0u);
  form.hide();
  QApplication::processEvents();
}

// Window managers that take maximise away only from windows that cannot be
// resized are told so too: the password window and the message boxes have
// no size grip.
TEST_F(TitleBarTest, DialogsOfferTheCloseButtonOnly) {
  InstallDialogTitleBars();
  TLoginForm login;
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Błąd"), QStringLiteral("Nieprawidłowe hasło"),
                  QMessageBox::Ok);
  for (QDialog* dialog : std::initializer_list<QDialog*>{&login, &box}) {
    SCOPED_TRACE(dialog->windowTitle().toStdString());
    dialog->show();
    const std::optional<MotifHints> hints = HintsOfShown(*dialog);
    ASSERT_TRUE(hints.has_value());
    EXPECT_TRUE(hints->flags & kHintFunctions);
    EXPECT_TRUE(hints->functions & kFunctionClose);
    EXPECT_EQ(hints->functions & (kFunctionAll | kFunctionMinimize | kFunctionMaximize | kFunctionResize), 0u);
    EXPECT_EQ(hints->decorations & (kDecorationAll | kDecorationMinimize | kDecorationMaximize), 0u);
    dialog->hide();
  }
}

}  // namespace
}  // namespace tarvek::testing
