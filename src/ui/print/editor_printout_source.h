// The printout's view of the editor: captions and shown values read from
// the editor's controls by their names.
#pragma once

#include <QHash>
#include <QString>

#include "print/configuration_printout.h"

class QWidget;

namespace tarvek {

class EditorPrintoutSource : public PrintoutSource {
 public:
  // `root` holds the editor's controls (the main window).
  explicit EditorPrintoutSource(const QWidget& root);

  std::string CaptionText(std::string_view control) const override;
  std::string Caption(std::string_view name) const override;
  std::string ValueText(std::string_view control) const override;
  bool Visible(std::string_view control) const override;
  int ItemIndex(std::string_view control) const override;
  int Number(std::string_view control) const override;
  bool IsGprsMode() const override;

 private:
  QWidget* Find(std::string_view name) const;
  QHash<QString, QWidget*> controls_;
};

}  // namespace tarvek
