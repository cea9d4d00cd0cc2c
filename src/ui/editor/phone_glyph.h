// The two pictures of the phone buttons: one handset for a report with at
// most one number, two handsets for a report with several.
#pragma once

class QAbstractButton;

namespace tarvek {

// Picture 0 or 1 of the editor's phone image list.
void SetPhoneGlyph(QAbstractButton* button, bool several);
// Which picture the button shows (0 or 1); for tests and printouts.
int PhoneGlyphOf(const QAbstractButton* button);

}  // namespace tarvek
