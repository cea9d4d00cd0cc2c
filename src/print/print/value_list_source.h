// The printout's view of a configuration file: the texts the editor would
// show after opening the value list, computed without the editor's widgets
// from the configuration as the model opens it (OpenConfiguration).
#pragma once

#include <map>
#include <string>

#include "config/value_list.h"
#include "print/configuration_printout.h"

namespace tarvek {

// One control as the editor would show it.
struct ShownControl {
  std::string text;  // UTF-8
  int index = -1;    // chosen item; a spin edit's value
  bool visible = true;
};
using ShownControls = std::map<std::string, ShownControl, std::less<>>;

class ValueListPrintoutSource : public PrintoutSource {
 public:
  // The list as a file holds it (Windows-1250); names it lacks take their
  // factory values, as when the editor loads it. Throws ConversionError for
  // a value that is no number where one is needed.
  explicit ValueListPrintoutSource(const ValueList& list);

  std::string CaptionText(std::string_view control) const override;
  std::string Caption(std::string_view name) const override;
  std::string ValueText(std::string_view control) const override;
  bool Visible(std::string_view control) const override;
  int ItemIndex(std::string_view control) const override;
  int Number(std::string_view control) const override;
  bool IsGprsMode() const override { return gprs_; }

 private:
  const ShownControl* Find(std::string_view name) const;

  ShownControls shown_;
  bool gprs_ = true;
};

}  // namespace tarvek
