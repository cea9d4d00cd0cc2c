/*
 * The main editing window: the constructor builds actions from the action table, then menus, tool
 * bar, status bar and the configuration editor, and ConnectCommands ties the actions to their
 * work. Command states follow UpdateActions, which derives them from the connection, the finished
 * flag in state_ and which protocol libraries were found. Field edits reach NotifyChange, which
 * marks the configuration modified and unfinished. The first show, queued from showEvent, drops
 * the splash and carries out the command-line decision; closing asks CloseQuery and then closes
 * the device connection.
 */
#include "ui/shell/tfdevice.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QFileInfo>
#include <QStackedWidget>

#include "config/builtin_values.h"
#include "config/configuration_header.h"
#include "config/parameter_map.h"
#include "config/value_list.h"
#include "text/cp1250.h"
#include "ui/compare/compare_command.h"
#include "ui/editor/binding/field_binding.h"
#include "ui/editor/field_tag.h"
#include "ui/print/print_configuration.h"
#include "ui/shell/about_box.h"
#include "ui/shell/action_table.h"
#include "ui/common/app_texts.h"
#include "ui/shell/user_guide.h"
#include "ui/shell/application_password.h"
#include "ui/shell/application_setup.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/message_boxes.h"
#include "comm/loaded_library.h"
#include "ui/common/app_context.h"
#include "ui/transmit/device_commands.h"
#include "ui/transmit/library_startup.h"
#include "ui/transmit/mod_transmit_form.h"
#include "ui/transmit/transmit_window.h"

namespace tarvek {

namespace {
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr int kConnectionCheckMs = 5000;
// One label per entry, left to right in the status bar; all but the last are centred.
constexpr std::array<int, 8> kStatusPanelWidths = {120, 140, 140, 140, 100, 100, 100, 50};
}  // namespace

TFDevice::TFDevice(StartupDecision decision, QWidget* parent)
    : QMainWindow(parent), decision_(std::move(decision)) {
  setObjectName(QStringLiteral("TFDevice"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  setFont(font);
  // A disabled field is a grey box with grey text: apart both from the white
  // fields that can be edited and from the window's background, so that it
  // still reads as a field, one that is off.
  QPalette pal = palette();
  // darker(112) divides the brightness by 1.12: a window colour of grey 240 gives about grey 214
  // for disabled fields.
  pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Window).darker(112));
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
  }
  setPalette(pal);
  resize(kWindowWidth, kWindowHeight);
  // The start size is also the smallest the window can be made.
  setMinimumSize(kWindowWidth, kWindowHeight);

  // The actions come first: menus, tool bar and commands all look them up by name, and Action
  // gives null for a name not yet created.
  CreateActions();
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("body"));
  setCentralWidget(body);
  editor_ = new ConfigEditor(body, *this);
  CreateMenus();
  InstallCompareCommand(*this);
  CreateToolBar();
  CreateStatusBar();
  ConnectCommands();
  // A shortcut fires only for an action that sits on a shown widget; some
  // (acFileSave) are on no menu or tool bar, so all sit on the window.
  for (QAction* action : std::as_const(actions_)) addAction(action);
  // The commands follow these kinds once the first show updates them.
  const FoundLibraryKinds libraries = DiscoverProtocolLibraries(App().folders.protocolFolders);
  // Only the found kinds are kept here; the commands follow them once UpdateActions next runs.
  libraries_ = {libraries.local, libraries.network};

  connectionTimer_ = new QTimer(this);
  connectionTimer_->setObjectName(QStringLiteral("ConnectionTimer"));
  connectionTimer_->setInterval(kConnectionCheckMs);
  // Connecting, programming, reading back and the watchdog.
  deviceCommands_ = new DeviceCommands(*this);

  // The access code travels as CACode, never as a field line.
  AddFieldFlags(editor_->AccessCodeEdit(), DontLoads);
  // findChildren walks every descendant widget, the editor's fields included; only named widgets
  // are matched against the coded-choice parameters.
  for (QWidget* field : findChildren<QWidget*>()) {
    // Coded choices store the chosen entry's code, not its position.
    if (!field->objectName().isEmpty() &&
        IsItemCodeParameter(field->objectName().toStdString())) {
      AddFieldFlags(field, ItemCodeValue);
    }
  }
  // The help texts are long; every tool tip stays up for ten seconds.
  InstallToolTipTime();
  // An edited description is what the memo shows, nothing kept besides.
  connect(editor_->DescriptionMemo(), &QPlainTextEdit::textChanged, this, [this] {
    // The flag is cleared only for the user's typing; text put in while state_ is updating leaves
    // it as set.
    if (!state_.IsUpdating()) editor_->DescriptionMemo()->setProperty("tarvekOneEmptyLine", false);
  });
  editor_->SelectPage(PageId::DevInfo);
  UpdateCaption(false);

  // Centred from the constant size; with no primary screen the window system places it.
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(kWindowWidth / 2, kWindowHeight / 2));
  }
}

// A connection never outlives the window it was opened for.
TFDevice::~TFDevice() { CloseDeviceConnection(); }

void TFDevice::CreateActions() {
  for (const ActionRow& row : kActionRows) {
    // One action per table row, owned by the window; an empty shortcut string leaves the action
    // without a key.
    auto* action = new QAction(QString::fromUtf8(row.caption), this);
    action->setObjectName(QString::fromLatin1(row.name));
    if (*row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
    const QString shortHint = QString::fromUtf8(row.shortHint);
    const QString longHint = QString::fromUtf8(row.longHint);
    // The "hint" property below joins both: short "Open" with no long hint gives "Open|", and with
    // neither hint it holds a null QString.
    if (!shortHint.isEmpty()) action->setToolTip(shortHint);
    if (!longHint.isEmpty()) action->setStatusTip(longHint);
    // The combined form "short|long" that the hints are kept in.
    action->setProperty("hint", shortHint.isEmpty() && longHint.isEmpty()
                                    ? QString()
                                    : shortHint + u'|' + longHint);
    action->setEnabled(row.enabledAtCreation);
    // Keyed by object name; a repeated name replaces the earlier action in the lookup.
    actions_.insert(action->objectName(), action);
  }
  // The menu shows F1 beside "Instrukcja"; the key is taken for every
  // window, modal ones included, by the guide key, so the action's own
  // shortcut is only live while its menu is open.
  QAction* help = Action(QStringLiteral("acHelp"));
  // Set after the loop, so it replaces whatever shortcut the table gave acHelp.
  help->setShortcut(QKeySequence(Qt::Key_F1));
  help->setShortcutContext(Qt::WidgetShortcut);
}

QAction* TFDevice::Action(const QString& name) const { return actions_.value(name); }

void TFDevice::CreateMenus() {
  QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("Plik"));
  fileMenu->setObjectName(QStringLiteral("miFile"));
  for (const char* name : kFileMenu) {
    if (name == nullptr) {
      fileMenu->addSeparator();
    } else if (QLatin1String(name) == QLatin1String("miAbout")) {
      // The about item shows its own caption, bound to acAbout.
      auto* about = new QAction(ApplicationTitle() + QStringLiteral(" - informacje"), fileMenu);
      // Owned by the menu and not kept in actions_, so Action cannot find it; it only forwards to
      // acAbout.
      about->setObjectName(QStringLiteral("miAbout"));
      connect(about, &QAction::triggered, Action(QStringLiteral("acAbout")), &QAction::trigger);
      fileMenu->addAction(about);
    } else {
      fileMenu->addAction(Action(QString::fromLatin1(name)));
    }
  }
  QMenu* deviceMenu = menuBar()->addMenu(DeviceName());
  deviceMenu->setObjectName(QStringLiteral("miDevice"));
  for (const char* name : kDeviceMenu) deviceMenu->addAction(Action(QString::fromLatin1(name)));
}

void TFDevice::CreateToolBar() {
  const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
      {"acFileNew", QStyle::SP_FileIcon},          {"acFileOpen", QStyle::SP_DialogOpenButton},
      {"acSaveCurrent", QStyle::SP_DialogSaveButton}, {"acPrint", QStyle::SP_FileDialogContentsView},
      {"acGetAll", QStyle::SP_ArrowDown},          {"acSendAll", QStyle::SP_ArrowUp},
      {"acConnect", QStyle::SP_DriveNetIcon},      {"acDisconnect", QStyle::SP_BrowserStop}};
  for (const auto& [name, pixmap] : icons) {
    // Icons come from the current style's standard set; being set on the actions, they appear
    // wherever the actions do.
    Action(QString::fromLatin1(name))->setIcon(style()->standardIcon(pixmap));
  }
  toolBar_ = addToolBar(QStringLiteral("ToolBar1"));
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (const char* name : kToolBar) {
    if (name == nullptr) {
      toolBar_->addSeparator();
    } else {
      toolBar_->addAction(Action(QString::fromLatin1(name)));
    }
  }
}

void TFDevice::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  for (std::size_t i = 0; i < kStatusPanelWidths.size(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFixedWidth(kStatusPanelWidths[i]);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i + 1 < kStatusPanelWidths.size()) panel->setAlignment(Qt::AlignCenter);
    bar->addWidget(panel);
  }
}

// A temporary message in QStatusBar covers the panels until it is cleared.
void TFDevice::ShowStatusText(const QString& text) { statusBar()->showMessage(text); }

void TFDevice::ConnectCommands() {
  // A live connection is closed first, through its own command, when acDisconnect is enabled;
  // NewConfiguration may still stop at the discard question.
  connect(Action(QStringLiteral("acFileNew")), &QAction::triggered, this, [this] {
    QAction* disconnect = Action(QStringLiteral("acDisconnect"));
    if (disconnect->isEnabled()) disconnect->trigger();
    NewConfiguration(PageId::Mode);
  });
  connect(Action(QStringLiteral("acSaveCurrent")), &QAction::triggered, this, [this] {
    // acSaveCurrent is the tool bar's save; it runs acSaveAs only while acSaveAs is enabled, a
    // state SetActionEnabled also mirrors onto acSaveCurrent.
    QAction* saveAs = Action(QStringLiteral("acSaveAs"));
    if (saveAs->isEnabled()) saveAs->trigger();
  });
  connect(Action(QStringLiteral("acAbout")), &QAction::triggered, this, &TFDevice::ShowAbout);
  connect(Action(QStringLiteral("acHelp")), &QAction::triggered, this, [this] { OpenUserGuide(this); });
  connect(Action(QStringLiteral("acChangePass")), &QAction::triggered, this,
          [this] { ChangeApplicationPassword(this); });
  connect(Action(QStringLiteral("acFileOpen")), &QAction::triggered, this, &TFDevice::FileOpen);
  connect(Action(QStringLiteral("acFileSave")), &QAction::triggered, this, &TFDevice::FileSave);
  connect(Action(QStringLiteral("acSaveAs")), &QAction::triggered, this,
          [this] { SaveConfigurationAs(QStringLiteral("Zapisz jako:")); });
  // Closing goes through closeEvent and so through CloseQuery.
  connect(Action(QStringLiteral("FileExit1")), &QAction::triggered, this, &QWidget::close);
  connect(Action(QStringLiteral("acComm")), &QAction::triggered, this, [this] {
    // The transmit window opens only with a device connected; the command states are refreshed
    // either way.
    if (tarvek::IsConnected()) TransmitWindow()->ShowForWork(true, true);
    UpdateActions();
  });
  connect(Action(QStringLiteral("acPrint")), &QAction::triggered, this, [this] { PrintConfiguration(*this); });
}

void TFDevice::ShowAbout() {
  TAboutBox about(this);
  Dialogs().Exec(about);
}

// ---- editing state -------------------------------------------------------

void TFDevice::NotifyChange(QObject* sender) {
  // Changes made while updating, or reported by the window itself, do not count as edits; any
  // other marks the configuration modified and no longer finished.
  if (state_.IsUpdating() || sender == this) return;
  state_.MarkModified(true);
  SetFinished(false);
}

void TFDevice::SetFinished(bool finished) {
  // UpdateActions runs only when state_.SetFinished returns true.
  if (state_.SetFinished(finished)) UpdateActions();
}

// ---- caption and command states ---------------------------------------------

void TFDevice::UpdateCaption(bool withFile) {
  QString caption = ApplicationTitle();
  // The suffix begins with a space, so file "/data/a.cfg" gives the title, two spaces and
  // "[a.cfg]".
  if (withFile && !captionSuffix_.isEmpty()) caption += u' ' + captionSuffix_;
  setWindowTitle(caption);
}

void TFDevice::SetCurrentFile(const QString& fileName) {
  // Only the stored name and the suffix change; callers show it with UpdateCaption(true). An empty
  // name clears the suffix.
  currentFile_ = fileName;
  captionSuffix_ = fileName.isEmpty()
                       ? QString()
                       : QStringLiteral(" [") + QFileInfo(fileName).fileName() + u']';
}

void TFDevice::EnableFileActions(bool enabled) {
  // Disabling also switches off sending and printing; enabling leaves those to UpdateActions and
  // ResetEditor.
  if (!enabled) {
    Action(QStringLiteral("acSendAll"))->setEnabled(false);
    Action(QStringLiteral("acPrint"))->setEnabled(false);
  }
  Action(QStringLiteral("acFileNew"))->setEnabled(enabled);
  // With /NOOPEN the open command keeps its state.
  if (!openDisabled_) Action(QStringLiteral("acFileOpen"))->setEnabled(enabled);
  Action(QStringLiteral("acFileSave"))->setEnabled(enabled);
  // show and processEvents repaint the window now, in the middle of a long load.
  show();
  QApplication::processEvents();
}

void TFDevice::SetLibraryAvailability(LibraryAvailability availability) {
  libraries_ = availability;
  UpdateActions();
}

// acSaveAs drags acSaveCurrent along. For acConnect the request is split: the local command needs
// a local library, the network one also a finished configuration, and acConnect itself is on when
// either is. E.g. enabled with only a network library and an unfinished configuration leaves all
// three off.
void TFDevice::SetActionEnabled(QAction* action, bool enabled) {
  action->setEnabled(enabled);
  const QString name = action->objectName();
  if (name == QLatin1String("acSaveAs")) {
    Action(QStringLiteral("acSaveCurrent"))->setEnabled(enabled);
  } else if (name == QLatin1String("acConnect")) {
    QAction* local = Action(QStringLiteral("acLocalConnect"));
    QAction* network = Action(QStringLiteral("acNetConnect"));
    local->setEnabled(enabled && libraries_.local);
    network->setEnabled(enabled && libraries_.network && state_.IsFinished());
    action->setEnabled(local->isEnabled() || network->isEnabled());
  }
}

void TFDevice::UpdateActions() {
  // The state comes from tarvek::IsConnected(), not from connected_.
  const bool connected = tarvek::IsConnected();
  SetActionEnabled(Action(QStringLiteral("acSaveAs")), state_.IsFinished());
  SetActionEnabled(Action(QStringLiteral("acConnect")), !connected);
  Action(QStringLiteral("acSendAll"))->setEnabled(connected && state_.IsFinished());
  for (const char* name : {"acGetAll", "acComm", "acDisconnect"}) {
    Action(QString::fromLatin1(name))->setEnabled(connected);
  }
}

// ---- new configuration -------------------------------------------------------

bool TFDevice::NewConfiguration(PageId firstPage) {
  // false when the user keeps unsaved changes; nothing is touched then.
  if (state_.IsModified() && !ConfirmDiscard()) return false;
  // A fresh configuration has not been walked to the finish page.
  SetFinished(false);
  state_.SetBusy(true);
  // Runs on every exit from here, also when loading throws, so the file commands come back and
  // busy is cleared.
  ScopeExit done([this] {
    EnableFileActions(true);
    state_.SetBusy(false);
  });
  // The old file name leaves the caption while the factory values load.
  UpdateCaption(false);
  EnableFileActions(false);
  ResetEditor(firstPage);
  SetCurrentFile(QString());
  UpdateCaption(true);
  return true;
}

void TFDevice::ResetEditor(PageId firstPage) {
  BusyCursor hourglass;
  UpdateGuard loading(state_);
  QWidget* pages = editor_->PageControl();
  pages->hide();
  // The pages are hidden while the values load and shown again on any exit from the method.
  ScopeExit restore([pages] {
    pages->show();
    QApplication::processEvents();
  });
  // Lets the hidden pages and the hourglass be painted before the load.
  QApplication::processEvents();

  for (const char* name : {"acSendAll", "acGetAll", "acComm", "acLocalConnect", "acNetConnect",
                           "acDisconnect", "acSaveAs", "acPrint"}) {
    Action(QString::fromLatin1(name))->setEnabled(false);
  }
  editor_->UpdateMarkers();
  PutIntoEditor(FactoryValues());
  // UpdateActions just below sets acGetAll again from IsConnected, and that value is the one that
  // stays.
  Action(QStringLiteral("acGetAll"))->setEnabled(connected_);
  Action(QStringLiteral("acPrint"))->setEnabled(true);
  UpdateActions();
  editor_->SelectPage(firstPage);
}

// ---- first show and closing ----------------------------------------------------

void TFDevice::showEvent(QShowEvent* event) {
  // The base class runs first; the queued FirstShow then runs from the event loop, and firstShown_
  // keeps later shows from posting it again.
  QMainWindow::showEvent(event);
  // The command line is acted on once the window is really on screen, so
  // that its messages appear over it.
  if (!firstShown_) QMetaObject::invokeMethod(this, &TFDevice::FirstShow, Qt::QueuedConnection);
}

void TFDevice::SetSplash(std::unique_ptr<TAboutBox> splash) { splash_ = std::move(splash); }

void TFDevice::FirstShow() {
  // Checked again here, as two shows before the loop runs would each post a call.
  if (firstShown_) return;
  firstShown_ = true;
  if (splash_) splash_->SetStatusText(QStringLiteral("Inicjalizacja danych..."));
  UpdateCaption(true);
  // The splash closes before any message the command line may bring.
  splash_.reset();
  openDisabled_ = decision_.openDisabled;
  if (openDisabled_) Action(QStringLiteral("acFileOpen"))->setVisible(false);
  // A file that fails to open leaves a fresh configuration on the Mode page; a success records the
  // file for the caption.
  if (decision_.action == StartAction::Open) {
    if (OpenConfigurationFile(decision_.fileName)) {
      SetCurrentFile(decision_.fileName);
    } else {
      ResetEditor(PageId::Mode);
    }
    UpdateCaption(true);
    return;
  }
  ResetEditor(PageId::Mode);
  // A remote start without a network library stops at the error, with the editor already reset; a
  // read or remote start without a startConnection_ hook does nothing further.
  if (decision_.action == StartAction::RemoteConnect && !libraries_.network) {
    ShowError(QStringLiteral("Nie znaleziono biblioteki protokołu komunikacji zdalnej!"));
    return;
  }
  // Reading the device and connecting remotely start from the connection
  // commands, which hook in through StartConnection once they exist.
  if (decision_.action != StartAction::New && startConnection_) {
    startConnection_(decision_.action);
  }
}

void TFDevice::closeEvent(QCloseEvent* event) {
  // A refused close leaves the window and its connection as they are.
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  connectionTimer_->stop();
  CloseDeviceConnection();
  connected_ = false;
  UpdateActions();
  event->accept();
}

bool TFDevice::CloseQuery() {
  // While busy or loading a library the close is refused without a question.
  if (state_.IsBusy() || IsLoadingLibrary()) return false;
  // The quit question comes first; unsaved changes then need their own confirmation.
  if (!AskYes(QStringLiteral("Zakończyć pracę programu?"))) return false;
  if (state_.IsModified() && !ConfirmDiscard()) return false;
  return true;
}

}  // namespace tarvek
