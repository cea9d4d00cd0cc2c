#include "ui/editor/config_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>

#include "ui/editor/editor_host.h"
#include "ui/editor/editor_parts.h"
#include "ui/editor/exit_rule.h"
#include "ui/editor/field_tag.h"
#include "ui/editor/help_texts.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek {

ConfigEditor::ConfigEditor(QWidget* body, EditorHost& host)
    : QObject(body), d_(std::make_unique<Impl>()) {
  d_->self = this;
  d_->host = &host;
  d_->body = body;
  d_->BuildFrame();
  d_->BuildSimplePages();
  d_->BuildParamsPage();
  d_->BuildInputsPage();
  ApplyHelpTexts(body);
  d_->ConnectChangeNotifications();
  d_->pages->setCurrentIndex(0);
  d_->PageControlChange();
}

ConfigEditor::~ConfigEditor() {
  // The pages go first, while the rules their fields call back into still
  // exist (a focused field is left, and its exit rule runs, as it dies).
  delete d_->pages;
  delete d_->panel5;
}

QStackedWidget* ConfigEditor::PageControl() const { return d_->pages; }
QWidget* ConfigEditor::Page(PageId id) const { return d_->page[static_cast<int>(id)]; }
QString ConfigEditor::PageCaption(PageId id) const { return Page(id)->windowTitle(); }
PageId ConfigEditor::CurrentPage() const {
  return static_cast<PageId>(d_->pages->currentIndex());
}

void ConfigEditor::SelectPage(PageId id) {
  d_->pages->setCurrentIndex(static_cast<int>(id));
  d_->PageControlChange();
}

void ConfigEditor::UpdateMarkers() { d_->UpdateMarkers(); }
void ConfigEditor::FillReactionLists(bool all) { d_->FillReactionLists(all); }
void ConfigEditor::RefreshAfterLoad() { d_->RefreshAfterLoad(); }
bool ConfigEditor::CheckParamsPage() { return d_->CheckParamsPage(); }
bool ConfigEditor::CheckInputsPage() { return d_->CheckInputsPage(); }
bool ConfigEditor::IsGprsMode() const { return d_->IsGprsMode(); }
void ConfigEditor::GoBack() { d_->GoTo(d_->pages->currentIndex() - 1); }
void ConfigEditor::GoForward() { d_->GoTo(d_->pages->currentIndex() + 1); }

bool ConfigEditor::RunFocusedExitCheck() {
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr || !d_->body->isAncestorOf(focused)) return true;
  // A number typed and not yet left counts, corrected into its range as
  // leaving the field would.
  for (QWidget* w = focused; w && w != d_->body; w = w->parentWidget()) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      spin->interpretText();
      return true;
    }
  }
  // Text fields run their exit rule; a rule that refuses keeps the focus
  // and has told the user why.
  auto* edit = qobject_cast<QLineEdit*>(focused);
  return edit == nullptr || RunExitRule(edit);
}

QLineEdit* ConfigEditor::AccessCodeEdit() const { return d_->edKodDostepu; }
QPlainTextEdit* ConfigEditor::DescriptionMemo() const { return d_->edOpis; }
QPushButton* ConfigEditor::ChangeAccessCodeButton() const { return d_->bbChangeKodDostepu; }

void ConfigEditor::WriteStations(ValueList& list) const { d_->stations.Write(list); }

void ConfigEditor::LoadStations(const std::vector<OpenedStation>& stations) { d_->stations.Load(stations); }

const StationSlots& ConfigEditor::Stations() const { return d_->stations; }

void ConfigEditor::ResetStations() { d_->stations.Reset(); }

// The change notification of the window, and the loading counter.
void ConfigEditor::Impl::Changed(QObject* sender) { host->NotifyChange(sender); }
bool ConfigEditor::Impl::Updating() const { return host->IsUpdating(); }

void ConfigEditor::Impl::ConnectChangeNotifications() {
  // Every field that carries a parameter reports its changes; the access code
  // travels on its own, the input descriptions mark on leaving, and the phone
  // fields are derived from the stations.
  for (QWidget* w : body->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    if (HasFieldFlag(w, DontLoads) || w == edKodDostepu || name.startsWith(QLatin1String("edWeOpis"))) {
      continue;
    }
    auto notify = [this, w] { Changed(w); };
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      QObject::connect(box, &QCheckBox::toggled, self, notify);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      QObject::connect(edit, &QLineEdit::textChanged, self, notify);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QObject::connect(combo, &QComboBox::currentIndexChanged, self, notify);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      QObject::connect(spin, &QSpinBox::valueChanged, self, notify);
    } else if (auto* ip = qobject_cast<IpAddressEdit*>(w)) {
      QObject::connect(ip, &IpAddressEdit::changed, self, notify);
    } else if (auto* group = qobject_cast<RadioGroup*>(w); group && group != rgTrybKom) {
      QObject::connect(group, &RadioGroup::itemIndexChanged, self, notify);
    }
  }
}

}  // namespace tarvek
