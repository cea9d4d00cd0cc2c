// The main window's configuration as a value list and back: writing the
// fields and phone list, the stored form for files and programming, loading.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "config/builtin_values.h"
#include "config/configuration_header.h"
#include "config/opened_configuration.h"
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

namespace {
// A description of one empty line looks like none at all in the memo; the
// flag keeps it apart until the user edits the description.
constexpr char kOneEmptyLine[] = "tarvekOneEmptyLine";
}  // namespace

// The one way into the editor, for a file, a read-back and a new
// configuration alike: opening computes every value before the first field
// changes, so a list refused half-way leaves the editor as it was.
void TFDevice::PutIntoEditor(const ValueList& list) {
  const OpenedConfiguration opened = OpenConfiguration(list);
  // Every reaction the transmitter knows, and the bounds that follow other
  // fields relaxed, until the loaded mode and values settle them.
  editor_->FillReactionLists(true);
  LoadOpenedFields(opened, this);
  editor_->LoadStations(opened.stations);
  editor_->AccessCodeEdit()->setText(FromCp1250(opened.accessCode));
  QStringList lines;
  for (const std::string& line : ReadDescription(list)) lines << FromCp1250(line);
  editor_->DescriptionMemo()->setPlainText(lines.join(u'\n'));
  editor_->DescriptionMemo()->setProperty(kOneEmptyLine, lines == QStringList{QString()});
  editor_->RefreshAfterLoad();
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
    PutIntoEditor(list ? *list : FactoryValues());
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
