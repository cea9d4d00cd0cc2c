#include "ui/events/t_fevents.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/events/event_export.h"
#include "ui/events/event_list_model.h"
#include "ui/common/app_context.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/dialog_service.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

namespace {

constexpr int kMinimumWidth = 260;
constexpr int kMinimumHeight = 130;
constexpr int kRowHeight = 17;
constexpr int kNoteGap = 15;
constexpr int kTextMargin = 12;

// Courier New where it exists (its metric twin on Linux); any fixed-pitch
// face otherwise, so that the indentation of the events lines up.
QFont EventFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(13);
  return font;
}

// Restores the grid's updates and current row when the export ends.
class FrozenGrid {
 public:
  explicit FrozenGrid(QTableView& grid) : grid_(grid), row_(grid.currentIndex().row()) {
    grid_.setUpdatesEnabled(false);
  }
  ~FrozenGrid() {
    grid_.setUpdatesEnabled(true);
    if (row_ >= 0) grid_.setCurrentIndex(grid_.model()->index(row_, 0));
  }
  FrozenGrid(const FrozenGrid&) = delete;
  FrozenGrid& operator=(const FrozenGrid&) = delete;

 private:
  QTableView& grid_;
  int row_;
};

}  // namespace

QString T_FEvents::SaveFilter() {
  // The words of the shared texts, each followed by its pattern.
  const QString textFiles = QStringLiteral("Pliki tekstowe");
  const QString csvFiles = QStringLiteral("Pliki CSV");
  const QString allFiles = QStringLiteral("Wszyskie pliki");
  return textFiles + QStringLiteral(" (*.TXT);;") + csvFiles + QStringLiteral(" (*.CSV);;") + allFiles +
         QStringLiteral(" (*.*)");
}

T_FEvents::T_FEvents(EventListModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("T_FEvents"));
  setWindowTitle(QStringLiteral("Zdarzenia"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setSizeGripEnabled(true);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->setSpacing(kNoteGap);
  bbSave_ = new QPushButton(QStringLiteral("Zapisz"), this);
  bbSave_->setObjectName(QStringLiteral("bbSave"));
  bbSave_->setAutoDefault(false);
  laSBNumbers_ = new QLabel(
      QStringLiteral("Wymienione na liście numery telefonów pochodzą z bieżącej konfiguracji nadajnika."), this);
  laSBNumbers_->setObjectName(QStringLiteral("laSBNumbers"));
  laSBNumbers_->setAlignment(Qt::AlignCenter);
  laSBNumbers_->setWordWrap(true);
  laSBNumbers_->setStyleSheet(QStringLiteral("color: red;"));
  auto* paClose = new QWidget(this);
  paClose->setObjectName(QStringLiteral("paClose"));
  auto* closeRow = new QHBoxLayout(paClose);
  closeRow->setContentsMargins(0, 0, 0, 0);
  bbClose_ = new QPushButton(QStringLiteral("Zamknij"), paClose);
  bbClose_->setObjectName(QStringLiteral("bbClose"));
  bbClose_->setAutoDefault(false);
  closeRow->addWidget(bbClose_);
  top->addWidget(bbSave_);
  top->addWidget(laSBNumbers_, 1);
  top->addWidget(paClose);
  layout->addLayout(top);

  dgEvents_ = new QTableView(this);
  dgEvents_->setObjectName(QStringLiteral("dgEvents"));
  dgEvents_->setModel(&model_);
  dgEvents_->setFont(EventFont());
  dgEvents_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dgEvents_->setSelectionBehavior(QAbstractItemView::SelectRows);
  dgEvents_->setSelectionMode(QAbstractItemView::SingleSelection);
  dgEvents_->setWordWrap(false);
  dgEvents_->setTextElideMode(Qt::ElideNone);
  dgEvents_->setColumnHidden(EventListModel::kStationColumn, true);
  // Fixed row heights keep a long list as quick as a short one.
  dgEvents_->verticalHeader()->hide();
  dgEvents_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dgEvents_->verticalHeader()->setMinimumSectionSize(kRowHeight);
  dgEvents_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // The column is as wide as the longest line (scrolling sideways when the
  // window is narrower) and fills the window otherwise.
  const int textWidth =
      QFontMetrics(dgEvents_->font()).horizontalAdvance(QLatin1Char('W')) * model_.LongestLine() + kTextMargin;
  dgEvents_->horizontalHeader()->setMinimumSectionSize(textWidth);
  dgEvents_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(dgEvents_, 1);

  auto* bottom = new QHBoxLayout;
  auto* laCount = new QLabel(QStringLiteral("Liczba zdarzeń:"), this);
  laCount->setObjectName(QStringLiteral("laCount"));
  laEvCnt_ = new QLabel(this);
  laEvCnt_->setObjectName(QStringLiteral("laEvCnt"));
  bottom->addWidget(laCount);
  bottom->addWidget(laEvCnt_);
  bottom->addStretch();
  layout->addLayout(bottom);

  connect(bbSave_, &QPushButton::clicked, this, &T_FEvents::SaveList);
  connect(bbClose_, &QPushButton::clicked, this, &QDialog::accept);

  if (model_.rowCount() > 0) dgEvents_->setCurrentIndex(model_.index(0, EventListModel::kEventColumn));
  // The arrow and page keys move through the events at once.
  dgEvents_->setFocus();
  setWindowState(windowState() | Qt::WindowMaximized);
}

void T_FEvents::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  laEvCnt_->setText(QString::number(model_.rowCount()));
  laSBNumbers_->setVisible(true);
}

QList<int> T_FEvents::ExportedColumns() const {
  QList<int> columns;
  for (int column = 0; column < model_.columnCount(); ++column) {
    if (!dgEvents_->isColumnHidden(column) && EventListModel::IsTextColumn(column)) columns << column;
  }
  return columns;
}

void T_FEvents::SaveList() {
  FileDialogRequest request;
  request.folder = App().folders.data;
  request.filter = SaveFilter();
  request.defaultSuffix = QStringLiteral("TXT");
  request.confirmOverwrite = true;
  const QString fileName = Dialogs().SaveFileName(request);
  if (fileName.isEmpty()) return;

  QString error;
  bool written = false;
  {
    BusyCursor hourglass;
    FrozenGrid frozen(*dgEvents_);
    written = WriteFileAtomically(fileName, EventExportBytes(model_, ExportedColumns()), error);
  }
  if (!written) ShowUnhandledError(error);
}

}  // namespace tarvek
