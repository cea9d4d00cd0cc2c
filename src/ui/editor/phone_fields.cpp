// The phone fields of the reports: what they show from the station stations,
// and how the phone list window changes the stations.
#include <QCheckBox>
#include <QStackedWidget>
#include <QLineEdit>
#include <QToolButton>

#include "ui/editor/editor_parts.h"
#include "ui/editor/phone_glyph.h"
#include "ui/editor/phone_list_window.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

namespace {

// The list starts with its first number in view.
void ShowNumbers(QLineEdit* field, const QStringList& numbers) {
  field->setText(numbers.join(QStringLiteral(", ")));
  field->setCursorPosition(0);
}

}  // namespace

// Whether the report's box is ticked came with the opened values; the
// field shows the numbers its entries hold.
void ConfigEditor::Impl::RefreshPhoneField(ReportControls& r) {
  const QStringList numbers = stations.NumbersOf(r.id);
  SetPhoneGlyph(r.button, numbers.size() > 1);
  ShowNumbers(r.phones, numbers);
}

void ConfigEditor::Impl::EditPhoneField(ReportControls& r, bool active) {
  const PhoneOffer offer = stations.OfferFor(r.id);
  if (offer.own == 0 && offer.room == 0) {
    ShowError(QStringLiteral("Osiągnięto maksymalną liczbę numerów telefonów."));
    return;
  }
  QStringList lines = offer.lines;
  if (!ShowPhoneList(lines, offer.chosen, offer.room, body)) return;
  const StationSlots before = stations;
  stations.Assign(r.id, lines, active);
  // Numbers are part of the configuration: a confirmed change must be saved
  // and checked again before programming, like any other change.
  if (!(stations == before)) Changed(r.phones);
  QStringList numbers;
  for (const QString& line : lines) numbers << LineNumber(line);
  ShowNumbers(r.phones, numbers);
  SetPhoneGlyph(r.button, lines.size() > 1);
}

void ConfigEditor::Impl::ClearPhoneField(ReportControls& r) {
  stations.Clear(r.id, [this](int n) { MarkStationChanged(n); });
  r.phones->clear();
  SetPhoneGlyph(r.button, false);
}

void ConfigEditor::Impl::SetSlotsActive(int id, bool active) {
  stations.SetActive(id, active, [this](int n) { MarkStationChanged(n); });
}

void ConfigEditor::Impl::MarkStationChanged(int) {
  if (!Updating()) Changed(pages);
}

}  // namespace tarvek
