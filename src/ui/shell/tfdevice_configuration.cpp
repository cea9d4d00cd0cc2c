// The main window's configuration as a value list and back: writing the
// fields and phone list, the stored form for files and programming, loading.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "config/builtin_values.h"
#include "config/configuration_header.h"
#include "config/value_list.h"
#include "text/cp1250.h"
#include "ui/editor/binding/field_binding.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/error_text.h"
#include "ui/common/message_boxes.h"
#include "ui/shell/tfdevice.h"

namespace tarvek {

void TFDevice::WriteConfiguration(ValueList& list) {
  SaveFields(list, this);
  editor_->WriteStations(list);
}

void TFDevice::ReadConfiguration(const ValueList& list) {
  LoadFields(list, this);
  editor_->ReadStations(list);
}

namespace {
// A description of one empty line looks like none at all in the memo; the
// flag keeps it apart until the user edits the description.
constexpr char kOneEmptyLine[] = "tarvekOneEmptyLine";
}  // namespace

void TFDevice::LoadFactoryValues() {
  ReadConfiguration(FactoryValues());
  editor_->DescriptionMemo()->clear();
  editor_->DescriptionMemo()->setProperty(kOneEmptyLine, false);
}

bool TFDevice::StoreConfiguration(ValueList& list) {
  if (!editor_->RunFocusedExitCheck()) return false;
  WriteConfiguration(list);
  CompleteStoredConfiguration(list, DescriptionLines(), ToCp1250(editor_->AccessCodeEdit()->text()));
  return true;
}

bool TFDevice::LoadConfiguration(const ValueList* list, bool readFromDevice, QString* error) {
  // Keep what the editor holds, so that a list refused half-way does not
  // leave a mixture of two configurations behind.
  ValueList previous;
  {
    UpdateGuard loading(state_);
    WriteConfiguration(previous);
    CompleteStoredConfiguration(previous, DescriptionLines(),
                                ToCp1250(editor_->AccessCodeEdit()->text()));
  }
  const bool wasModified = state_.IsModified();
  try {
    return LoadConfigurationUnguarded(list, readFromDevice);
  } catch (const std::exception& failure) {
    try {
      LoadConfigurationUnguarded(&previous, false);
    } catch (const std::exception&) {
      // The previous content was written by the editor itself and loads.
    }
    state_.MarkModified(wasModified);
    const QString text = ErrorText(failure);
    if (error) {
      *error = text;
    } else {
      ShowUnhandledError(text);
    }
    return false;
  }
}

bool TFDevice::LoadConfigurationUnguarded(const ValueList* list, bool readFromDevice) {
  editor_->SelectPage(PageId::DevInfo);
  {
    UpdateGuard loading(state_);
    BusyCursor hourglass;
    editor_->NoProtectionsBox()->setChecked(false);
    editor_->FillReactionLists(true);
    LoadFactoryValues();
    if (list) {
      ReadConfiguration(*list);
      QStringList lines;
      for (const std::string& line : ReadDescription(*list)) lines << FromCp1250(line);
      if (!lines.isEmpty()) editor_->DescriptionMemo()->setPlainText(lines.join(u'\n'));
      editor_->DescriptionMemo()->setProperty(kOneEmptyLine, lines == QStringList{QString()});
      if (list->Contains("CACode")) {
        editor_->AccessCodeEdit()->setText(FromCp1250(list->ReadText("CACode")));
      }
    } else {
      editor_->AccessCodeEdit()->setText(FromCp1250(FactoryValues().ReadText("CACode", {})));
    }
    editor_->RefreshAfterLoad();
    state_.ClearModified();
  }
  // Whatever was filled in can be printed; opening a file had switched
  // printing off while it was read.
  Action(QStringLiteral("acPrint"))->setEnabled(true);
  Action(QStringLiteral("acGetAll"))->setEnabled(connected_);
  const bool paramsComplete = editor_->CheckParamsPage();
  editor_->SelectPage(readFromDevice && paramsComplete ? PageId::We : PageId::Params);
  return true;
}

std::vector<std::string> TFDevice::DescriptionLines() const {
  const QString text = editor_->DescriptionMemo()->toPlainText();
  std::vector<std::string> lines;
  if (text.isEmpty()) {
    if (editor_->DescriptionMemo()->property(kOneEmptyLine).toBool()) lines.emplace_back();
    return lines;
  }
  for (const QString& line : text.split(u'\n')) lines.push_back(ToCp1250(line));
  return lines;
}

}  // namespace tarvek
