// The configuration printout laid out as page markup: the model name, then
// the sections of the editor with their pair tables and grids. The texts
// come from a source (the editor's controls), so the layout needs no widget.
#pragma once

#include <string>
#include <string_view>

#include "print/memory_table.h"
#include "print/uni_printer.h"

namespace tarvek {

// What the printout reads of the editor, by control name. Texts are UTF-8.
class PrintoutSource {
 public:
  virtual ~PrintoutSource() = default;
  // Check box or radio group: its own caption; other controls: the caption
  // of the label beside them (empty when there is none).
  virtual std::string CaptionText(std::string_view control) const = 0;
  // The caption of a page, group box or label by its own name.
  virtual std::string Caption(std::string_view name) const = 0;
  // "X"/"-" for a check box, the chosen item's text for a combo box or radio
  // group (empty when none), a spin edit's number, a field's shown text.
  virtual std::string ValueText(std::string_view control) const = 0;
  // The control's own visibility (not whether its page is on screen).
  virtual bool Visible(std::string_view control) const = 0;
  // The chosen item of a combo box (-1 when none) / a spin edit's value.
  virtual int ItemIndex(std::string_view control) const = 0;
  virtual int Number(std::string_view control) const = 0;
  virtual bool IsGprsMode() const = 0;
};

// The two tables the printout fills section by section.
struct PrintoutTables {
  TMemTable pairs;
  TMemTable grid;
};

// Builds the whole document (BeginDoc .. EndDoc) into `printer`. The grid
// table is closed again on every path.
void BuildConfigurationPrintout(TUniPrinter& printer, const PrintoutSource& source,
                                PrintoutTables& tables);

}  // namespace tarvek
