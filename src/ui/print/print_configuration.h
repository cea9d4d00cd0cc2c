// acPrint: the configuration on the screen laid out as a printout and shown
// in the print preview, from which the user prints.
#pragma once

class QPagedPaintDevice;

namespace tarvek {

class Workspace;
class TUniPrinter;

// The editor's printer with the configuration shown in `window` built into
// it; false when the focused field refused its value.
bool BuildConfigurationDocument(Workspace& window, TUniPrinter& printer);

// The whole command: build, preview, print from the preview. Build errors
// reach the default error box.
void PrintConfiguration(Workspace& window);

// The printer and tables the editor keeps for its whole run.
TUniPrinter& EditorUniPrinter();

}  // namespace tarvek
