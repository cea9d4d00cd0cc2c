// What the desktop sees of the program: the window icon, and the user guide
// opened by "Instrukcja" in the "Plik" menu and by F1 in any window (modal
// ones too) at the section about that window.
#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

#include "ui/shell/application_setup.h"
#include "ui/shell/user_guide.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

// Stands in for the browser: keeps the addresses it was asked to open.
class Browser : public QObject {
  Q_OBJECT
 public:
  Browser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

class DesktopIntegrationTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    PrepareApplication(*qApp);
  }
  QString GuideFile() const { return App().folders.guide + QStringLiteral("index.html"); }
  void WriteGuide() {
    QDir().mkpath(App().folders.guide);
    QFile file(GuideFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
  }
  QUrl GuideAt(const QString& section) const {
    QUrl url = QUrl::fromLocalFile(GuideFile());
    url.setFragment(section);
    return url;
  }
  Browser browser_;
};

TEST_F(DesktopIntegrationTest, InstrukcjaSitsBesideTheAboutItemWithF1AndOpensTheEditorsSection) {
  WriteGuide();
  TFDevice& window = OpenWindow();
  QMenu* file = window.menuBar()->findChild<QMenu*>(QStringLiteral("miFile"));
  ASSERT_NE(file, nullptr);
  QStringList items;
  for (QAction* action : file->actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  EXPECT_EQ(items, (QStringList{"acFileNew", "acFileOpen", "acSaveAs", "-", "acChangePass", "miAbout", "acHelp", "-",
                                "FileExit1"}));
  QAction* help = window.Action(QStringLiteral("acHelp"));
  EXPECT_EQ(help->text(), QStringLiteral("&Instrukcja"));
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));

  help->trigger();
  EXPECT_EQ(browser_.opened, QList<QUrl>{GuideAt(QStringLiteral("strony-edytora"))});

  // F1 pressed on the window opens it once, not once per listener.
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(browser_.opened.size(), 2);
  EXPECT_EQ(browser_.opened.back(), GuideAt(QStringLiteral("strony-edytora")));
}

TEST_F(DesktopIntegrationTest, F1InAModalWindowOpensTheSectionAboutThatWindow) {
  WriteGuide();
  TFDevice& window = OpenWindow();
  dialogs_->dialogActions.push_back([](QDialog& dialog) {
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_F1);
    return int(QDialog::Rejected);
  });
  window.Action(QStringLiteral("acChangePass"))->trigger();
  EXPECT_EQ(browser_.opened, QList<QUrl>{GuideAt(QStringLiteral("haslo"))});
}

TEST_F(DesktopIntegrationTest, AMissingGuideIsSaidWithItsPath) {
  TFDevice& window = OpenWindow();
  QFile::remove(GuideFile());
  window.Action(QStringLiteral("acHelp"))->trigger();
  EXPECT_TRUE(browser_.opened.isEmpty());
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
  EXPECT_EQ(dialogs_->messages[0].text, QStringLiteral("Nie znaleziono instrukcji obsługi:\n") + GuideFile());
}

TEST_F(DesktopIntegrationTest, TheWindowsCarryTheProgramsIcon) {
  TFDevice& window = OpenWindow();
  const QIcon icon = window.windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(32, 32).toImage();
  ASSERT_EQ(image.size(), QSize(32, 32));
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
  }
  // Drawn, not an empty square: most of the picture is covered.
  EXPECT_GT(opaque, 32 * 32 / 3);
}

// Every section the windows point at is in the guide the build made.
TEST(UserGuideSections, EveryWindowsSectionIsAnAnchorOfTheBuiltGuide) {
  QFile guide(QStringLiteral(TARVEK_BIN_DIR "/doc/html/index.html"));
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly)) << guide.fileName().toStdString();
  const QString html = QString::fromUtf8(guide.readAll());
  for (const QString& section : GuideSections()) {
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(section))) << section.toStdString();
  }
}

}  // namespace
}  // namespace tarvek::testing

#include "desktop_integration_test.moc"
