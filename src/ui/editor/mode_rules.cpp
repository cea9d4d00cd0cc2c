// The operating mode switch: what GPRS or CLIP/SMS mode shows, hides and
// offers across the whole editor.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "ui/editor/editor_parts.h"
#include "ui/editor/help_texts.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek {

bool ConfigEditor::Impl::IsGprsMode() const {
  return rgTrybKom->ItemIndex() >= 0 && rgTrybKom->ChosenCode(0) != 0;
}

void ConfigEditor::Impl::rgTrybKomClick() {
  const bool gprs = IsGprsMode();
  FillReactionLists(false);
  ApplyModeHelpTexts(body, gprs);
  for (QWidget* w : std::initializer_list<QWidget*>{cmRodzPowGPRS, laRodzPowGPRS, gbTestGPRS,
                                                     gbDownloading, paParams3}) {
    w->setVisible(gprs);
  }
  laSBNumV->setText(gprs ? QStringLiteral("GPRS/SMS") : QStringLiteral("SMS"));
  laTrybKomdesc->setText(rgTrybKom->ChosenText());
  if (!Updating()) {
    RefreshTests();
    Changed(rgTrybKom);
  }
}

}  // namespace tarvek
