// The page control, the navigation strip and the page flow of the editor:
// which page may be left, and what entering a page sets.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/editor/editor_host.h"
#include "ui/editor/editor_parts.h"
#include "ui/editor/field_tag.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

namespace {

// Positions in pages and page[], in the order BuildFrame adds them: device 0, mode 1, parameters
// 2, inputs 3, finish 4. The description and debug pages have no name here and are reached as
// page[5] and page[6].
constexpr int kDevInfo = 0, kMode = 1, kParams = 2, kWe = 3, kFinish = 4;

// Shown in large type on the device page and appended to the mode page's title when that page is
// entered.
const char* const kModelName = "KT-512VM";

}  // namespace

// Creates the seven pages and the strip below them. The other Build methods fill page[] entries
// made here, and PageControlChange writes the strip's title and buttons, so this runs before both.
void ConfigEditor::Impl::BuildFrame() {
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pages = new QStackedWidget(body);
  pages->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(pages, 1);
  // names and captions are indexed together, so both must keep seven entries in the same order;
  // the loop takes its count from names.
  const std::array<const char*, 7> names = {"tsDevInfo", "tsMode", "tsParams", "tsWe",
                                            "tsFinish",  "tsInfo", "tsDebug"};
  // The tab headers are hidden, but the pages keep their captions: the
  // printout heads its sections with them.
  const std::array<const char*, 7> captions = {"",      "Tryb pracy", "Parametry", "Wejścia/Wyjścia",
                                               "Koniec", "Opis",      "Debug"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    page[i] = new QWidget(pages);
    page[i]->setObjectName(QString::fromLatin1(names[i]));
    page[i]->setWindowTitle(QString::fromUtf8(captions[i]));
    pages->addWidget(page[i]);
  }

  panel5 = new QFrame(body);
  panel5->setObjectName(QStringLiteral("Panel5"));
  panel5->setFrameShape(QFrame::StyledPanel);
  auto* strip = new QHBoxLayout(panel5);
  strip->setContentsMargins(8, 4, 8, 4);
  txPanel = new QLabel(panel5);
  txPanel->setObjectName(QStringLiteral("txPanel"));
  QFont titleFont = txPanel->font();
  titleFont.setBold(true);
  titleFont.setPixelSize(14);
  txPanel->setFont(titleFont);
  strip->addWidget(txPanel, 1);
  auto* label8 = new QLabel(QStringLiteral("Komunikacja:"), panel5);
  label8->setObjectName(QStringLiteral("Label8"));
  strip->addWidget(label8);
  laTrybKomdesc = new QLabel(panel5);
  laTrybKomdesc->setObjectName(QStringLiteral("laTrybKomdesc"));
  laTrybKomdesc->setMinimumWidth(70);
  strip->addWidget(laTrybKomdesc);
  strip->addSpacing(20);
  bbBack = new QPushButton(QStringLiteral("< Wstecz"), panel5);
  bbBack->setObjectName(QStringLiteral("bbBack"));
  bbForward = new QPushButton(QStringLiteral("Dalej >"), panel5);
  bbForward->setObjectName(QStringLiteral("bbForward"));
  for (QPushButton* b : {bbBack, bbForward}) {
    b->setMinimumWidth(90);
    strip->addWidget(b);
  }
  layout->addWidget(panel5);
  // Both buttons move one page through GoTo, which drops moves out of range and lets
  // PageControlChanging refuse to leave; Forward from the parameters page reaches the inputs page
  // only when that page's checks pass.
  QObject::connect(bbBack, &QPushButton::clicked, self, [this] { GoTo(pages->currentIndex() - 1); });
  QObject::connect(bbForward, &QPushButton::clicked, self,
                   [this] { GoTo(pages->currentIndex() + 1); });
}

// Lays out the device, mode, finish, description and debug pages in the page[] slots made by
// BuildFrame.
void ConfigEditor::Impl::BuildSimplePages() {
  // Device page: the model name across the top.
  {
    auto* layout = new QVBoxLayout(page[kDevInfo]);
    txDeviceName = new QLabel(QString::fromLatin1(kModelName), page[kDevInfo]);
    txDeviceName->setObjectName(QStringLiteral("txDeviceName"));
    txDeviceName->setAlignment(Qt::AlignCenter);
    txDeviceName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont font = txDeviceName->font();
    font.setPixelSize(21);
    font.setBold(true);
    txDeviceName->setFont(font);
    QPalette pal = txDeviceName->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    txDeviceName->setPalette(pal);
    txDeviceName->setMinimumHeight(40);
    layout->addWidget(txDeviceName);
    layout->addStretch(1);
  }
  // Mode page: the operating mode in the middle.
  {
    auto* layout = new QGridLayout(page[kMode]);
    rgTrybKom = new RadioGroup(QStringLiteral("Podstawowe medium komunikacji"), page[kMode]);
    rgTrybKom->setObjectName(QStringLiteral("rgTrybKom"));
    // IsGprsMode treats any nonzero chosen code as GPRS, so the first item (code 2) is GPRS mode
    // and the second (code 0) is CLIP/SMS; with no item chosen it reports CLIP/SMS.
    rgTrybKom->AddItem(QStringLiteral("GPRS"), 2);
    rgTrybKom->AddItem(QStringLiteral("CLIP/SMS"), 0);
    AddFieldFlags(rgTrybKom, ItemCodeValue);
    QFont font = rgTrybKom->font();
    font.setPixelSize(16);
    rgTrybKom->setFont(font);
    rgTrybKom->setMinimumWidth(320);
    // Stretching rows and columns 0 and 2 around cell (1, 1) keeps the group centred on the page.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    layout->addWidget(rgTrybKom, 1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    // Only the user's choice applies the mode here; after a load the program
    // applies it once all fields are in (RefreshAfterLoad).
    QObject::connect(rgTrybKom, &RadioGroup::clicked, self, [this] { rgTrybKomClick(); });
  }
  // Finish page: the closing text and three commands.
  {
    auto* layout = new QVBoxLayout(page[kFinish]);
    layout->setContentsMargins(60, 40, 60, 40);
    laFinish = new QLabel(page[kFinish]);
    laFinish->setObjectName(QStringLiteral("laFinish"));
    laFinish->setWordWrap(true);
    QFont font = laFinish->font();
    font.setPixelSize(16);
    laFinish->setFont(font);
    layout->addWidget(laFinish);
    layout->addSpacing(30);
    // The captions pair by index with the actions named in BindFinishButtons: connect, save, send.
    const std::array<const char*, 3> captions = {"Połącz", "Zapisz...", "Wyślij dane"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
      auto* button = new QPushButton(QString::fromUtf8(captions[i]), page[kFinish]);
      button->setMinimumSize(300, 36);
      auto* row = new QHBoxLayout;
      row->addStretch(1);
      row->addWidget(button);
      row->addStretch(1);
      layout->addLayout(row);
      finishButtons[i] = button;
    }
    layout->addStretch(1);
    BindFinishButtons();
  }
  // The free description of the configuration, kept for files only.
  {
    auto* layout = new QVBoxLayout(page[5]);
    edOpis = new QPlainTextEdit(page[5]);
    edOpis->setObjectName(QStringLiteral("edOpis"));
    layout->addWidget(edOpis);
    auto* debugLayout = new QVBoxLayout(page[6]);
    auto* debugMemo = new QPlainTextEdit(page[6]);
    debugMemo->setObjectName(QStringLiteral("meDebug"));
    debugMemo->setReadOnly(true);
    debugLayout->addWidget(debugMemo);
  }
}

// Binds all three buttons or none: if any action is still missing, it returns before binding, so a
// later call tries again. Once bound, finishButtonsBound keeps later calls from adding a second
// set of connections, which would trigger an action twice per click.
void ConfigEditor::Impl::BindFinishButtons() {
  // The window's actions may be created after the editor; the buttons are
  // tied to them as soon as they exist.
  if (finishButtonsBound) return;
  const std::array<const char*, 3> actions = {"acConnect", "acSaveCurrent", "acSendAll"};
  std::array<QAction*, 3> found{};
  for (std::size_t i = 0; i < actions.size(); ++i) {
    found[i] = host->Action(QString::fromLatin1(actions[i]));
    if (found[i] == nullptr) return;
  }
  for (std::size_t i = 0; i < actions.size(); ++i) {
    QAction* action = found[i];
    QPushButton* button = finishButtons[i];
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button,
                     [action, button] { button->setEnabled(action->isEnabled()); });
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  }
  finishButtonsBound = true;
}

// Returns condition unchanged, so callers write if (FailAt(...)) return false and the first
// failing check stops the rest. Only when it is true does it bring up the page holding control,
// focus the control and show the message; a null control still shows the message, without a page
// switch or focus.
bool ConfigEditor::Impl::FailAt(bool condition, QWidget* control, const QString& message) {
  if (condition) {
    // The check may run from elsewhere (saving): the page of the named
    // field comes up first, as leaving that page would show it.
    for (int i = 0; control && i < pages->count(); ++i) {
      if (page[i]->isAncestorOf(control) && pages->currentIndex() != i) {
        pages->setCurrentIndex(i);
        // setCurrentIndex here bypasses GoTo, so the entered page's title and buttons are set by
        // hand, and no leave check runs for the page left.
        PageControlChange();
      }
    }
    if (control) control->setFocus(Qt::OtherFocusReason);
    ShowError(message);
  }
  return condition;
}

// Out-of-range and same-page moves return before the leave check runs; for example, stepping
// forward from page 6 asks for index 7 of 7 pages and does nothing.
void ConfigEditor::Impl::GoTo(int index) {
  if (index < 0 || index >= pages->count() || index == pages->currentIndex()) return;
  if (!PageControlChanging()) return;
  pages->setCurrentIndex(index);
  PageControlChange();
}

// Judges only the page being left. The focused field's exit check runs first. Leaving the
// parameters page adds the account length check and the mandatory-field check, and leaving the
// inputs page lets CheckInputsPage alone decide, its result replacing the exit check's.
bool ConfigEditor::Impl::PageControlChanging() {
  const int leaving = pages->currentIndex();
  bool allow = self->RunFocusedExitCheck();
  if (leaving == kParams) {
    // An account longer than the transmitter holds would be cut silently
    // when programming; it may come from a file, so it is refused here.
    if (allow && FailAt(IsGprsMode() && edKonto->text().size() > 14, edKonto,
                        QStringLiteral("Numer konta może mieć najwyżej 14 cyfr!"))) {
      return false;
    }
    // Runs even when the exit check failed; its failure names no field, so one general message is
    // shown.
    if (!CheckParamsPage()) {
      ShowError(QStringLiteral("Wypełnij wszystkie pola obowiązkowe!"));
      allow = false;
    }
  } else if (leaving == kWe) {
    allow = CheckInputsPage();
  }
  return allow;
}

// Sets what depends on the page just entered: the strip's title, which buttons work, and, on the
// inputs page in GPRS mode, a summary copied from the parameters page. The summary is taken at
// entry, so it shows the fields as they were then.
void ConfigEditor::Impl::PageControlChange() {
  const int p = pages->currentIndex();
  const bool gprs = IsGprsMode();
  if (p == kWe) {
    grGPRSHints->setVisible(gprs);
    if (gprs) {
      const bool second = cbUzyjAPN2->isChecked();
      txKonto->setText(edKonto->text().isEmpty() ? QStringLiteral("    ") : edKonto->text());
      QString proto = apn[0].proto->currentText();
      // With the backup connection ticked, its protocol and address follow the primary's after a
      // slash, e.g. "Prywatny / Publiczny".
      if (second) proto += QStringLiteral(" / ") + apn[1].proto->currentText();
      txProto->setText(proto);
      QString ip = apn[0].remoteIp->Text();
      if (second) ip += QStringLiteral(" / ") + apn[1].remoteIp->Text();
      txIP->setText(ip);
    }
    txPanel->setText(QStringLiteral("Wejścia/Wyjścia"));
  }
  if (p == kParams) txPanel->setText(QStringLiteral("Parametry"));
  if (p == kMode) {
    txPanel->setText(QStringLiteral("Wybierz tryb pracy nadajnika ") + QString::fromLatin1(kModelName));
  }
  if (p == kDevInfo) txPanel->clear();
  if (p == kFinish) txPanel->setText(QStringLiteral("Gotowe"));
  // Back works only on the inputs and finish pages and Forward on every page but the finish page,
  // so the strip never steps on to the description and debug pages.
  bbBack->setEnabled(p == kWe || p == kFinish);
  bbForward->setEnabled(p != kFinish);
  if (p == kFinish) {
    laFinish->setText(QStringLiteral(
        "Edycja konfiguracji została sfinalizowana.\n\nUżyj odpowiednich przycisków aby zapisać "
        "konfigurację do pliku lub ustanowić połączenie z urządzeniem w celu zaprogramowania."));
    // Binding is tried again here in case the actions appeared after the build; then the host is
    // given SetFinished(true).
    BindFinishButtons();
    host->SetFinished(true);
  }
}

}  // namespace tarvek
