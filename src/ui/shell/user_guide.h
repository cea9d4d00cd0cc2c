// The user guide in the browser: "Instrukcja" in the "Plik" menu and F1 in
// any window open the guide's HTML at the section about the window in front.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QApplication;
class QWidget;

namespace tarvek {

// The guide's section (an anchor of index.html) for a window of ours,
// found by the window's class or the nearest window it belongs to.
QString GuideSectionFor(const QWidget* window);

// Every section a window of ours points at.
QStringList GuideSections();

// index.html of the guide folder with the section as its fragment.
QUrl GuideUrl(const QString& guideFolder, const QString& section);

// Opens the guide of the program's folders for `front` in the browser; an
// error box when the guide is missing or no browser took it.
void OpenUserGuide(const QWidget* front);

// F1 anywhere, modal windows included, opens the guide for the window it
// was pressed in. Installed once per application.
void InstallGuideKey(QApplication& app);

}  // namespace tarvek
