// What the picture-taking programs share: the folder the pictures go to, a
// throw-away program folder the configurator runs from, saving one picture.
#include "screenshot_setup.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <filesystem>

#include "ui/common/app_context.h"

namespace tarvek::testing {

QString PictureFolder(int argc, char** argv) {
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  return folder;
}

ScreenshotProgramFolder::ScreenshotProgramFolder(const std::vector<std::string>& libraries) {
  QDir(dir_.path()).mkpath(QStringLiteral("Program/Protocols"));
  const std::filesystem::path protocols = dir_.path().toStdString() + "/Program/Protocols";
  for (const std::string& library : libraries) {
    std::filesystem::copy_file(library, protocols / std::filesystem::path(library).filename());
  }
  InitAppContext(dir_.path(), false);
}

void SavePicture(QWidget& widget, const QString& folder, const QString& name) {
  QApplication::processEvents();
  widget.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

}  // namespace tarvek::testing
