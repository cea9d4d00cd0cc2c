// The program's printer and the engine's outputs that need it: printing all
// pages (into a PDF file where no printer is installed) and the preview.
#pragma once

class QPrinter;
class QWidget;

namespace tarvek {

class TUniPrinter;

// The printer shared by the whole program: the system's default printer,
// or a PDF file when the system has none.
QPrinter& ProgramPrinter();

// True when printing needs a PDF file name first: no printer is installed,
// or a PDF file was chosen without a name.
bool NeedsPdfFileName(const QPrinter& printer);

// Prints every page `copies` times (nothing for copies <= 0). Without a
// printer the user is asked for a PDF file. False when cancelled or failed
// (the user has been told why).
bool PrintPages(const TUniPrinter& printer, QPrinter& target, int copies);

// Opens the print preview of the document; returns when it is closed.
void ShowPreview(const TUniPrinter& printer, QWidget* parent);

}  // namespace tarvek
