// The guided configuration editor inside the main window: the page control
// with its pages, the navigation strip, and the page-level rules.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace tarvek {

class EditorHost;
class StationSlots;
class ValueList;
struct OpenedStation;

enum class PageId { DevInfo, Mode, Params, We, Finish, Info, Debug };

class ConfigEditor : public QObject {
  Q_OBJECT
 public:
  // Builds the page control and the navigation strip as children of `body`
  // (which gets a vertical layout).
  ConfigEditor(QWidget* body, EditorHost& host);
  ~ConfigEditor() override;

  QStackedWidget* PageControl() const;
  QWidget* Page(PageId id) const;
  // The page's caption ("Parametry"); its tab header is never shown.
  QString PageCaption(PageId id) const;
  PageId CurrentPage() const;
  // A page chosen by the program: no leaving check, then the page-change
  // handling runs.
  void SelectPage(PageId id);

  void UpdateMarkers();
  void FillReactionLists(bool all);
  void RefreshAfterLoad();
  bool CheckParamsPage();
  // The inputs/outputs page is consistent; on the first fault the offending
  // control gets the focus and the error box tells why.
  bool CheckInputsPage();
  bool RunFocusedExitCheck();
  bool IsGprsMode() const;

  QLineEdit* AccessCodeEdit() const;        // edKodDostepu
  QPlainTextEdit* DescriptionMemo() const;  // edOpis
  // "Zmień i prześlij": changing the code stored in the transmitter is the
  // connection's business, which ties its command to this button.
  QPushButton* ChangeAccessCodeButton() const;  // bbChangeKodDostepu

  // The 36 phone list entries: written after the fields, loaded after them
  // as opening the configuration left them.
  void WriteStations(ValueList& list) const;
  void LoadStations(const std::vector<OpenedStation>& stations);
  // The phone list entries as they stand (printout, event numbers).
  const StationSlots& Stations() const;
  // Every entry unused, as before a configuration is read in.
  void ResetStations();

  // The navigation buttons "< Wstecz" / "Dalej >": the user's page change,
  // with the leaving check.
  void GoBack();
  void GoForward();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace tarvek
