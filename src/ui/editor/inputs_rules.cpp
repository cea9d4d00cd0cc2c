// The rules of the inputs/outputs page: what a reaction, a tick box, the
// test lists and the protections enable, fill and clear, and the page check.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <span>

#include "config/builtin_values.h"
#include "config/parameter_map.h"
#include "text/cp1250.h"
#include "ui/editor/editor_parts.h"
#include "ui/editor/field_rules.h"
#include "ui/editor/reaction_codes.h"
#include "ui/editor/widgets/coded_combo.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek {

namespace {

int FactoryInteger(const QWidget* field, int fallback) {
  return static_cast<int>(FactoryValues().ReadInteger(field->objectName().toStdString(), fallback));
}

bool Blank(const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); }

}  // namespace

int ConfigEditor::Impl::ReactionCode(int n) const {
  const QComboBox* rr = in[n - 1].rr;
  return rr->currentIndex() >= 0 ? ChosenItemCode(rr, 0) : 0;
}

void ConfigEditor::Impl::FillReactionLists(bool all) {
  if (all) {
    // A configuration is about to be loaded: the bounds that follow other
    // fields are relaxed, so that no stored value is clipped by the bounds
    // of the configuration before it (files list edMaxSMS before the trigger
    // counts). RefreshAfterLoad applies them again.
    for (QSpinBox* s : {edMaxSMS, edHBMin, edHBMinGPRS}) s->setMinimum(0);
  }
  const std::span<const TCodeItem> list =
      all || IsGprsMode() ? GprsReactionList() : ClipSmsReactionList();
  for (int n = 1; n <= kInputCount; ++n) {
    QComboBox* rr = in[n - 1].rr;
    const bool had = rr->currentIndex() >= 0;
    const int code = had ? ChosenItemCode(rr, 0) : 0;
    {
      // The intermediate states of the refill are not changes of the line.
      const QSignalBlocker blocker(rr);
      rr->clear();
      for (const TCodeItem& item : list) {
        AddCodedItem(rr, QString::fromUtf8(item.Text.data(), static_cast<qsizetype>(item.Text.size())),
                     item.Code);
      }
      int index = -1;
      if (had) {
        for (int i = 0; i < rr->count(); ++i) {
          if (ItemCodeAt(rr, i) == code) index = i;
        }
      }
      rr->setCurrentIndex(index);
    }
    RefreshInputLine(n);
  }
}

void ConfigEditor::Impl::ApplyDefaultCode(QLineEdit* field) {
  if (OwnEnabled(field) && OwnVisible(field)) {
    if (field->text().isEmpty()) {
      field->setText(FromCp1250(ReadDefault(field->objectName().toStdString())));
    }
  } else {
    field->clear();
  }
}

void ConfigEditor::Impl::RefreshInputLine(int n) {
  InputRow& row = in[n - 1];
  const ReactionFlagSet f = ReactionFlags(ReactionCode(n));
  const bool active = f.Any();
  for (ReportControls* r : {&row.alarm, &row.ret}) {
    r->box->setEnabled(active);
    if (!active) r->box->setChecked(false);
    const bool ticked = r->box->isChecked();
    r->code->setEnabled((f.gprs || f.sms) && ticked);
    ApplyDefaultCode(r->code);
    r->button->setEnabled((f.clip || f.sms) && ticked);
    if (!OwnEnabled(r->button)) ClearPhoneField(*r);
  }
  for (ReportControls* r : {&row.alarm, &row.ret}) SetSlotsActive(r->id, OwnEnabled(r->button));
  for (QWidget* w : std::initializer_list<QWidget*>{row.opis, row.typ, row.pob}) w->setEnabled(active);
  row.wyz->setEnabled(active && !cbBezZabezp->isChecked());
  if (!Updating()) RefreshTests();
}

void ConfigEditor::Impl::RefreshPowerReport(ReportControls& r) {
  const bool on = r.box->isChecked();
  r.code->setEnabled(on);
  ApplyDefaultCode(r.code);
  r.button->setEnabled(on);
  if (!on) ClearPhoneField(r);
  SetSlotsActive(r.id, OwnEnabled(r.button));
}

void ConfigEditor::Impl::RefreshTests() {
  const bool gprs = IsGprsMode();
  if (!gprs) {
    const QSignalBlocker blocker(cmRodzPowGPRS);
    cmRodzPowGPRS->setCurrentIndex(0);
  }
  cmRodzPowGPRS->setEnabled(gprs);
  // Only "NIE" switches the test off; no choice at all is not "NIE".
  const bool gprsTest = gprs && cmRodzPowGPRS->currentIndex() != 0;
  for (QWidget* w : std::initializer_list<QWidget*>{gbTestGPRS, edHBGodzGPRS, edHBMinGPRS}) {
    w->setEnabled(gprsTest);
  }
  const int kind = cmRodzPow->currentIndex();
  const bool bySms = kind > 1;
  const bool byClip = kind >= 1 && kind <= 3;
  const bool any = bySms || byClip;
  edHBGodz->setEnabled(any);
  edHBMin->setEnabled(any);
  const bool phones = any || cbTestOnRing->isChecked();
  test.button->setEnabled(phones);
  gbTest->setEnabled(phones);
  if (!phones) ClearPhoneField(test);
  if (edHBMin->value() < edHBMin->minimum()) edHBMin->setValue(edHBMin->minimum());
  test.code->setEnabled(bySms);
  ApplyDefaultCode(test.code);

  bool clipLength = byClip || (!gprsTest && !any && cbTestOnRing->isChecked());
  for (int n = 1; n <= kInputCount && !clipLength; ++n) {
    clipLength = ReactionFlags(ReactionCode(n)).clip;
  }
  cmDlugoscCLIP->setEnabled(clipLength);
}

void ConfigEditor::Impl::cmWyMonoBiChange(int n) {
  OutputRow& o = out[n - 1];
  o.time->setVisible(OwnVisible(o.kind) && o.kind->currentIndex() == 0);
}

// The bounds that follow other fields. While the program fills the fields
// they stay relaxed (a stored value must not be clipped by a bound of the
// half-loaded state); RefreshAfterLoad applies them once everything is in.
void ConfigEditor::Impl::ApplyBounds() {
  int largest = 0;
  for (const InputRow& row : in) largest = std::max(largest, row.wyz->value());
  edMaxSMS->setMinimum(largest);
  edHBMin->setMinimum(edHBGodz->value() == 0 ? 1 : 0);
  edHBMinGPRS->setMinimum(edHBGodzGPRS->value() == 0 ? 1 : 0);
}

void ConfigEditor::Impl::edWeWyzChange() {
  if (!Updating()) ApplyBounds();
  Changed(edMaxSMS);
}

void ConfigEditor::Impl::edHBGodzChange() {
  if (!Updating()) ApplyBounds();
  Changed(edHBGodz);
}

void ConfigEditor::Impl::edHBGodzGPRSChange() {
  if (!Updating()) ApplyBounds();
  Changed(edHBGodzGPRS);
}

void ConfigEditor::Impl::cbBezZabezpClick() {
  const bool on = cbBezZabezp->isChecked();
  if (on) {
    edResetIlWyzw->setValue(edResetIlWyzw->minimum());
    edCzestSMS->setValue(edCzestSMS->minimum());
    edHBIlPow->setValue(edHBIlPow->maximum());
    edMaxSMS->setValue(edMaxSMS->maximum());
  } else {
    for (QSpinBox* s : {edResetIlWyzw, edCzestSMS, edHBIlPow, edMaxSMS}) {
      s->setValue(FactoryInteger(s, s->value()));
    }
  }
  EnableProtections();
  for (int n = 1; n <= kInputCount; ++n) {
    QSpinBox* wyz = in[n - 1].wyz;
    wyz->setValue(on ? 0 : FactoryInteger(wyz, wyz->value()));
    RefreshInputLine(n);
  }
}

// With "Bez zabezpieczeń" the protections are fixed at their loosest.
void ConfigEditor::Impl::EnableProtections() {
  const bool on = cbBezZabezp->isChecked();
  for (QSpinBox* s : {edResetIlWyzw, edCzestSMS, edHBIlPow, edMaxSMS}) s->setEnabled(!on);
}

// The fields were set without their change handlers: what those show and
// enable follows the loaded values here.
void ConfigEditor::Impl::RefreshAfterLoad() {
  EnableProtections();
  OnDownloadChange();
  for (ReportControls& r : power) RefreshPhoneField(r);
  RefreshPhoneField(test);
  for (InputRow& row : in) {
    RefreshPhoneField(row.alarm);
    RefreshPhoneField(row.ret);
  }
  rgTrybKomClick();
  cbUzyjAPN2Click();
  RefreshTests();
  for (int n = 1; n <= kOutputCount; ++n) cmWyMonoBiChange(n);
  for (ReportControls& r : power) RefreshPowerReport(r);
  ApplyBounds();
}

bool ConfigEditor::Impl::CheckInputsPage() {
  static const QString kEmptyCode = QStringLiteral("Puste pole kodu!");
  static const QString kNoPhones = QStringLiteral("Brak przypisanych numerów telefonów!");
  const auto codeMissing = [](const QLineEdit* code) { return OwnEnabled(code) && Blank(code); };
  const auto phonesMissing = [](const ReportControls& r) {
    return OwnEnabled(r.button) && Blank(r.phones);
  };

  if (FailAt(codeMissing(test.code), test.code, kEmptyCode)) return false;
  if (FailAt(phonesMissing(test), test.button, kNoPhones)) return false;
  for (const ReportControls& r : power) {
    if (FailAt(codeMissing(r.code), r.code, kEmptyCode)) return false;
  }
  if (!IsGprsMode()) {
    for (const ReportControls& r : power) {
      if (FailAt(phonesMissing(r), r.button, kNoPhones)) return false;
    }
  }
  for (int n = 1; n <= kInputCount; ++n) {
    const InputRow& row = in[n - 1];
    const ReactionFlagSet f = ReactionFlags(ReactionCode(n));
    if (FailAt(f.Any() && !row.alarm.box->isChecked() && !row.ret.box->isChecked(), row.rr,
               QStringLiteral("Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wejścia."))) {
      return false;
    }
    for (const ReportControls* r : {&row.alarm, &row.ret}) {
      if (!r->box->isChecked()) continue;
      if (FailAt((f.sms || f.gprs) && Blank(r->code), r->code, kEmptyCode)) return false;
      if (FailAt((f.sms || f.clip) && Blank(r->phones), r->button, kNoPhones)) return false;
    }
  }
  return true;
}

}  // namespace tarvek
