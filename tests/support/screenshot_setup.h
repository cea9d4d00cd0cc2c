// What the picture-taking programs share: the folder the pictures go to, a
// throw-away program folder the configurator runs from, saving one picture.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

class QWidget;

namespace tarvek::testing {

// The folder named by the first argument (the current one without it), created.
QString PictureFolder(int argc, char** argv);

// A temporary program folder (Program/Protocols holding copies of
// `libraries`), set up as the configurator's own with its settings file.
class ScreenshotProgramFolder {
 public:
  explicit ScreenshotProgramFolder(const std::vector<std::string>& libraries = {});
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// `widget` as it shows once pending events ran, in folder/name.png.
void SavePicture(QWidget& widget, const QString& folder, const QString& name);

}  // namespace tarvek::testing
