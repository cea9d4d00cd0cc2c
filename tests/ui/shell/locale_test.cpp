// The program's file dialogs on a machine with an English locale: sizes and
// dates come out the Polish way. Its own program, since the system locale
// is taken once, before the application object exists.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/shell/application_setup.h"
#include "ui/common/dialog_service.h"

namespace tarvek {
namespace {

// What the open dialog lists for `name`: its size and its date, as shown.
QStringList ShownInOpenDialog(const QString& folder, const QString& name) {
  QStringList shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    // The folder is listed in the background: wait until the file is in it.
    for (int tries = 0; list != nullptr && tries < 200 && shown.isEmpty(); ++tries) {
      QTest::qWait(20);
      const QAbstractItemModel* model = list->model();
      const QModelIndex root = list->rootIndex();
      for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() != name) continue;
        const QString size = model->index(row, 1, root).data().toString();
        if (size.isEmpty()) break;
        shown << size << model->index(row, 3, root).data().toString();
      }
    }
    dialog->reject();
  });
  SystemDialogs().OpenFileName({QStringLiteral("Otwórz"), folder, QStringLiteral("Wszystkie (*)"), {}, true});
  return shown;
}

TEST(PolishLocale, FileDialogsShowSizesAndDatesThePolishWayOnAnEnglishMachine) {
  ASSERT_EQ(QLocale::system().language(), QLocale::Polish);
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/dom.TVK");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(2560, 'x'));
  file.close();
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  const QStringList shown = ShownInOpenDialog(folder.path(), QStringLiteral("dom.TVK"));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], polish.formattedDataSize(2560));
  EXPECT_EQ(shown[1], polish.toString(QFileInfo(path).lastModified(), QLocale::ShortFormat));
  EXPECT_NE(shown[0], QLocale(QLocale::English).formattedDataSize(2560));
}

TEST(PolishLocale, TheCLibraryKeepsThePointInNumbers) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
}

}  // namespace
}  // namespace tarvek

int main(int argc, char** argv) {
  // The machine speaks English.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  setenv("LANG", "en_US.UTF-8", 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  tarvek::UsePolishSystemLocale();
  QApplication app(argc, argv);
  tarvek::KeepCNumbers();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
