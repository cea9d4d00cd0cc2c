#include "ui/editor/config_editor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <array>

#include "config/value_list.h"
#include "ui/editor/editor_host.h"

namespace tarvek {

// Placeholder pages until the editor pages are built: enough structure for
// the window's frame (page control, access code, description memo).
struct ConfigEditor::Impl {
  EditorHost* host = nullptr;
  QStackedWidget* pages = nullptr;
  std::array<QWidget*, 7> page{};
  QLineEdit* accessCode = nullptr;
  QPlainTextEdit* description = nullptr;
  QCheckBox* noProtections = nullptr;
};

ConfigEditor::ConfigEditor(QWidget* body, EditorHost& host)
    : QObject(body), d_(std::make_unique<Impl>()) {
  d_->host = &host;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  d_->pages = new QStackedWidget(body);
  d_->pages->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(d_->pages, 1);
  const std::array<const char*, 7> names = {"tsDevInfo", "tsMode", "tsParams", "tsWe",
                                            "tsFinish",  "tsInfo", "tsDebug"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* page = new QWidget(d_->pages);
    page->setObjectName(QString::fromLatin1(names[i]));
    d_->pages->addWidget(page);
    d_->page[i] = page;
  }
  d_->accessCode = new QLineEdit(d_->page[2]);
  d_->accessCode->setObjectName(QStringLiteral("edKodDostepu"));
  d_->noProtections = new QCheckBox(d_->page[3]);
  d_->noProtections->setObjectName(QStringLiteral("cbBezZabezp"));
  d_->description = new QPlainTextEdit(d_->page[5]);
  d_->description->setObjectName(QStringLiteral("edOpis"));
}

ConfigEditor::~ConfigEditor() = default;

QStackedWidget* ConfigEditor::PageControl() const { return d_->pages; }
QWidget* ConfigEditor::Page(PageId id) const { return d_->page[static_cast<int>(id)]; }
PageId ConfigEditor::CurrentPage() const {
  return static_cast<PageId>(d_->pages->currentIndex());
}
void ConfigEditor::SelectPage(PageId id) { d_->pages->setCurrentWidget(Page(id)); }
void ConfigEditor::UpdateMarkers() {}
void ConfigEditor::FillReactionLists(bool) {}
void ConfigEditor::RefreshAfterLoad() {}
bool ConfigEditor::CheckParamsPage() { return true; }
bool ConfigEditor::CheckInputsPage() { return true; }
bool ConfigEditor::RunFocusedExitCheck() { return true; }
bool ConfigEditor::IsGprsMode() const { return true; }
QLineEdit* ConfigEditor::AccessCodeEdit() const { return d_->accessCode; }
QPlainTextEdit* ConfigEditor::DescriptionMemo() const { return d_->description; }
QCheckBox* ConfigEditor::NoProtectionsBox() const { return d_->noProtections; }

void ConfigEditor::WriteStations(ValueList& list) const {
  for (int n = 1; n <= 36; ++n) {
    const std::string suffix = std::to_string(n);
    list.AddInteger("cmSBOpis" + suffix, 0);
    list.AddText("edStacja" + suffix, "");
    list.AddText("edSBNazwa" + suffix, "");
  }
}

void ConfigEditor::ReadStations(const ValueList&) {}

}  // namespace tarvek
