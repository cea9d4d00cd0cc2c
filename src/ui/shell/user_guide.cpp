/*
 * Maps each of our windows to an anchor in the HTML user guide and opens the guide in the browser
 * at that anchor. GuideSectionFor walks from a widget up its parent chain and checks each one
 * against the class table, falling back to the first-run section. GuideUrl builds the index.html
 * URL, and OpenUserGuide checks that the file exists before handing it to the desktop.
 * InstallGuideKey puts one application-wide event filter in place, so that F1 in any window, modal
 * ones included, reaches OpenUserGuide with that window.
 */
#include "ui/shell/user_guide.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "text/format_at.h"
#include "ui/common/app_context.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

namespace {

// Windows by class, and the guide section that explains each.
constexpr std::pair<const char*, const char*> kSections[] = {
    {"tarvek::TConnWizardForm", "polaczenie"},
    {"tarvek::TSelectProtocolForm", "polaczenie"},
    {"tarvek::TModTransmitForm", "programowanie"},
    {"tarvek::TDevCodeForm", "programowanie"},
    {"tarvek::T_FEvents", "zdarzenia"},
    {"tarvek::TCompareForm", "odczyt-i-porownanie"},
    {"tarvek::TPreview", "drukowanie"},
    {"tarvek::TLSBNum", "numery-telefonow"},
    {"tarvek::TLoginForm", "haslo"},
    {"tarvek::TFDevice", "strony-edytora"},
};
// The section used when no window in the chain matches; GuideSections also lists it first.
constexpr const char* kFirstSection = "pierwsze-uruchomienie";

class GuideKey : public QObject {
 public:
  using QObject::QObject;
  // Only plain F1 on a widget is taken; F1 with any modifier, and every other key, passes through
  // untouched. Accepting the ShortcutOverride makes Qt deliver F1 as a key press instead of firing
  // a shortcut. The guide opens only on a press that is not an auto-repeat, so holding F1 opens it
  // once. Returning true consumes both events.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // Taking the override keeps the menu's F1 from firing a second time.
    event->accept();
    // The top-level window is passed, so the section follows the window the key was pressed in,
    // not the focused field.
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) OpenUserGuide(static_cast<QWidget*>(watched)->window());
    return true;
  }
};

}  // namespace

// The nearest widget that matches wins. The table order only matters for a widget that inherits
// two listed classes, where the earlier entry is used. inherits() goes by the Qt meta-object class
// name, hence the namespaced names in the table.
QString GuideSectionFor(const QWidget* window) {
  for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
    for (const auto& [className, section] : kSections) {
      if (w->inherits(className)) return QString::fromLatin1(section);
    }
  }
  return QString::fromLatin1(kFirstSection);
}

// Each section appears once, in table order after the first-run section. For example, "polaczenie"
// has two table entries but yields one list item.
QStringList GuideSections() {
  QStringList sections{QString::fromLatin1(kFirstSection)};
  for (const auto& [className, section] : kSections) {
    if (!sections.contains(QLatin1String(section))) sections << QString::fromLatin1(section);
  }
  return sections;
}

// An empty section gives the plain index.html URL with no fragment.
QUrl GuideUrl(const QString& guideFolder, const QString& section) {
  QUrl url = QUrl::fromLocalFile(QDir(guideFolder).filePath(QStringLiteral("index.html")));
  if (!section.isEmpty()) url.setFragment(section);
  return url;
}

void OpenUserGuide(const QWidget* front) {
  const QUrl url = GuideUrl(App().folders.guide, GuideSectionFor(front));
  // A missing guide is reported with its local path, and a refused open with the full URL. In both
  // cases nothing else happens.
  if (!QFileInfo::exists(url.toLocalFile())) {
    ShowError(QString::fromStdString(
        FormatAt("Nie znaleziono instrukcji obsługi:\n@", {url.toLocalFile().toStdString()})));
    return;
  }
  if (!QDesktopServices::openUrl(url)) {
    ShowError(QString::fromStdString(
        FormatAt("Nie udało się otworzyć instrukcji w przeglądarce:\n@", {url.toString().toStdString()})));
  }
}

// The object name lets a second call find the filter already installed and return. The filter's
// parent is the application, so it lives as long as the application does.
void InstallGuideKey(QApplication& app) {
  if (app.findChild<GuideKey*>(QStringLiteral("tarvekGuideKey"))) return;
  auto* filter = new GuideKey(&app);
  filter->setObjectName(QStringLiteral("tarvekGuideKey"));
  app.installEventFilter(filter);
}

}  // namespace tarvek
