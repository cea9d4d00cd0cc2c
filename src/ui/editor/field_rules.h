// The rules of single editor fields that several pages share: report code
// fields, input descriptions, and the focus colour of check boxes.
#pragma once

#include <functional>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace tarvek {

// Report text only, up to 160 characters; on leaving, the caret returns to
// the first position so the beginning of a long text stays in view.
void AttachReportCodeRules(QLineEdit* field);

// Up to 19 characters of any kind; `onExit` runs when the field is left
// after its text was edited (the input descriptions mark the configuration
// changed then, not while typing).
void AttachDescriptionRules(QLineEdit* field, std::function<void()> onExit);

// The focused check box is painted green, and in the button-face colour
// again when the focus leaves it.
void PaintGreenWhileFocused(QCheckBox* box);

// The enabled and visible flags a control was given itself, whatever its
// page or window is doing (a hidden page or a disabled window changes
// nothing of the rules).
bool OwnEnabled(const QWidget* w);
bool OwnVisible(const QWidget* w);

}  // namespace tarvek
