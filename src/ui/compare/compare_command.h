// The main window's "Porównaj..." command and its one compare window, which
// other sequences (read-back, verify) also open with their own configurations.
#pragma once

#include <QString>

#include "config/value_list.h"
#include "ui/compare/configuration_source.h"

namespace tarvek {

class TCompareForm;
class Workspace;

// Adds the action acCompare ("Porównaj...") at the end of the device menu.
void InstallCompareCommand(Workspace& window);

// How the compare window reads the transmitter; until set, that source is
// not offered.
void SetCompareDeviceReader(Workspace& window, DeviceReader reader);

// Shows the window (creating it with the editor on the left side) and
// brings it to the front.
TCompareForm& OpenCompareWindow(Workspace& window);

// Shows the window with the two given configurations.
TCompareForm& OpenCompareWindow(Workspace& window, const ValueList& left, const QString& leftTitle,
                                const ValueList& right, const QString& rightTitle);

// After a read-back: when the transmitter's configuration differs from the
// file last opened, the window shows both. A file that cannot be read now
// is left out without a word: the read-back itself went well.
void CompareWithFileIfDifferent(Workspace& window, const QString& fileName, const ValueList& device);

}  // namespace tarvek
