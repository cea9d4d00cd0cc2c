/*
 * Builds the event window around one EventListModel. An EventFilterProxy over the model feeds the
 * grid, the filter bar drives the proxy, and the timeline is rebuilt from the proxy's shown rows.
 * ApplyFilter is the hub: it refilters, redraws the timeline, updates the shown count and
 * re-lights segments from the grid's selection. A clicked segment selects its rows, and a
 * selection change lights the matching segments; both go through periodOfRow, which is indexed by
 * proxy row. Saving writes either the shown rows or all rows, while printing uses the shown rows.
 */
#include "ui/events/t_fevents.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>
#include <set>

#include "events/event_timeline.h"
#include "print/event_printout.h"
#include "print/page_painter.h"
#include "print/uni_printer.h"
#include "text/cp1250.h"
#include "ui/events/event_export.h"
#include "ui/events/event_filter_bar.h"
#include "ui/events/event_filter_proxy.h"
#include "ui/events/event_list_model.h"
#include "ui/events/event_timeline_chart.h"
#include "ui/print/print_output.h"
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
// The timeline's starting height. Half of it is the timeline's smallest height, and the grid
// starts at twice it.
constexpr int kTimelineHeight = 250;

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
  // Remembers the current proxy row and stops repaints. The destructor restores both, also when
  // the scope is left by an exception.
  explicit FrozenGrid(QTableView& grid) : grid_(grid), row_(grid.currentIndex().row()) {
    grid_.setUpdatesEnabled(false);
  }
  ~FrozenGrid() {
    grid_.setUpdatesEnabled(true);
    // A grid that had no current row (-1) is left without one.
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
  // ';;' separates the three choices in the form Qt's file dialogs take.
  return textFiles + QStringLiteral(" (*.TXT);;") + csvFiles + QStringLiteral(" (*.CSV);;") + allFiles +
         QStringLiteral(" (*.*)");
}

T_FEvents::T_FEvents(EventListModel& model, QWidget* parent)
    : QDialog(parent), model_(model), shown_(new EventFilterProxy(model, this)) {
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

  filterBar_ = new EventFilterBar(this);
  layout->addWidget(filterBar_);

  // The timeline and the grid share the height; the person moves the line.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName(QStringLiteral("spZdarzenia"));
  split->setChildrenCollapsible(false);
  timeline_ = new EventTimelineChart(split);
  timeline_->setMinimumHeight(kTimelineHeight / 2);
  dgEvents_ = new QTableView(split);
  dgEvents_->setObjectName(QStringLiteral("dgEvents"));
  // The grid shows the proxy, so row numbers taken from it are proxy rows, not source rows.
  dgEvents_->setModel(shown_);
  dgEvents_->setFont(EventFont());
  dgEvents_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dgEvents_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A bar of the timeline selects all its events.
  dgEvents_->setSelectionMode(QAbstractItemView::ExtendedSelection);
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
  split->addWidget(timeline_);
  split->addWidget(dgEvents_);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  // Starts at 250 and 500 pixels; on resize only the grid grows, since its stretch factor is 1 and
  // the timeline's is 0.
  split->setSizes({kTimelineHeight, 2 * kTimelineHeight});
  layout->addWidget(split, 1);

  auto* bottom = new QHBoxLayout;
  auto* laCount = new QLabel(QStringLiteral("Liczba zdarzeń:"), this);
  laCount->setObjectName(QStringLiteral("laCount"));
  laEvCnt_ = new QLabel(this);
  laEvCnt_->setObjectName(QStringLiteral("laEvCnt"));
  laPokazano_ = new QLabel(this);
  laPokazano_->setObjectName(QStringLiteral("laPokazano"));
  bbDrukuj_ = new QPushButton(QStringLiteral("Drukuj"), this);
  bbDrukuj_->setObjectName(QStringLiteral("bbDrukuj"));
  bbDrukuj_->setAutoDefault(false);
  bottom->addWidget(laCount);
  bottom->addWidget(laEvCnt_);
  bottom->addSpacing(3 * kNoteGap);
  bottom->addWidget(laPokazano_);
  bottom->addStretch();
  bottom->addWidget(bbDrukuj_);
  layout->addLayout(bottom);

  connect(bbSave_, &QPushButton::clicked, this, &T_FEvents::SaveList);
  connect(bbClose_, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbDrukuj_, &QPushButton::clicked, this, &T_FEvents::PrintList);
  connect(filterBar_, &EventFilterBar::FilterChanged, this, &T_FEvents::ApplyFilter);
  connect(timeline_, &EventTimelineChart::SegmentClicked, this, &T_FEvents::SelectSegment);
  connect(dgEvents_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &T_FEvents::HighlightSelection);

  // The proxy, timeline and shown count are filled before the grid gets a current row, which is
  // proxy row 0 when any row passes.
  ApplyFilter();
  if (shown_->rowCount() > 0) dgEvents_->setCurrentIndex(shown_->index(0, EventListModel::kEventColumn));
  // The arrow and page keys move through the events at once.
  dgEvents_->setFocus();
  setWindowState(windowState() | Qt::WindowMaximized);
}

void T_FEvents::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The total is refreshed each time the window shows and always counts the whole model.
  laEvCnt_->setText(QString::number(model_.rowCount()));
  laSBNumbers_->setVisible(true);
}

void T_FEvents::ApplyFilter() {
  // The order matters: the timeline is built from the rows shown after refiltering, and
  // HighlightSelection then reads that new timeline's periodOfRow.
  shown_->SetFilter(filterBar_->Filter());
  const std::vector<int> rows = shown_->ShownRows();
  timeline_->Show(BuildTimeline(model_.Rows(), rows));
  laPokazano_->setText(QStringLiteral("Pokazano: %1 / %2").arg(shown_->rowCount()).arg(model_.rowCount()));
  HighlightSelection();
}

void T_FEvents::SelectSegment(int period, EventKind kind) {
  // For each proxy row, periodOfRow holds its timeline period, negative for undated, in the same
  // terms as the period this slot receives.
  const std::vector<int>& periodOfRow = timeline_->Timeline().periodOfRow;
  // Runs of neighbouring rows make one range each.
  QItemSelection selection;
  int first = -1;
  // close adds the open run, ending at proxy row end, as one range; with no open run it does
  // nothing.
  auto close = [&](int end) {
    if (first < 0) return;
    selection.select(shown_->index(first, EventListModel::kEventColumn),
                     shown_->index(end, EventListModel::kEventColumn));
    first = -1;
  };
  const int rows = shown_->rowCount();
  // Example: rows 2, 3, 4 and 7 in the segment give the range 2–4, closed at row 5, and 7–7,
  // closed by the next row outside it or after the loop.
  for (int row = 0; row < rows; ++row) {
    const auto source = static_cast<std::size_t>(shown_->mapToSource(shown_->index(row, 0)).row());
    const bool inSegment = periodOfRow[static_cast<std::size_t>(row)] == period &&
                           KindOfRow(model_.Rows()[source]) == kind;
    if (inSegment && first < 0) first = row;
    if (!inSegment) close(row - 1);
  }
  close(rows - 1);
  // A segment with no shown rows leaves the selection as it was.
  if (selection.isEmpty()) return;
  QItemSelectionModel& chosen = *dgEvents_->selectionModel();
  // The current index moves without touching the selection; ClearAndSelect with Rows then replaces
  // the whole selection with the segment's full rows.
  chosen.setCurrentIndex(selection.first().topLeft(), QItemSelectionModel::NoUpdate);
  chosen.select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  dgEvents_->scrollTo(selection.first().topLeft());
}

void T_FEvents::HighlightSelection() {
  const std::vector<int>& periodOfRow = timeline_->Timeline().periodOfRow;
  std::set<std::pair<int, EventKind>> segments;
  for (const QModelIndex& index : dgEvents_->selectionModel()->selectedRows()) {
    const auto row = static_cast<std::size_t>(index.row());
    // Rows beyond periodOfRow are skipped, so the lookup never reads past its end.
    if (row >= periodOfRow.size()) continue;
    const auto source = static_cast<std::size_t>(shown_->mapToSource(index).row());
    // The set keeps one entry per bar and kind, however many selected rows share it.
    segments.insert({timeline_->BarOfPeriod(periodOfRow[row]), KindOfRow(model_.Rows()[source])});
  }
  timeline_->Highlight(segments);
}

QList<int> T_FEvents::ExportedColumns() const {
  QList<int> columns;
  for (int column = 0; column < model_.columnCount(); ++column) {
    // Only visible text columns are exported, which leaves out the hidden station column.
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
  // A filtered list writes what is shown, unless the person wants all.
  bool everything = true;
  // With nothing hidden, the whole model is written without asking. Otherwise Yes writes the shown
  // rows, No writes all rows, and Cancel writes nothing.
  if (shown_->rowCount() < model_.rowCount()) {
    const Answer answer = AskQuestion(QStringLiteral("Zapisać tylko pokazane zdarzenia (%1 z %2)?\n"
                                                     "„Nie” zapisze wszystkie zdarzenia.")
                                          .arg(shown_->rowCount())
                                          .arg(model_.rowCount()));
    if (answer == Answer::Cancel) return;
    everything = answer == Answer::No;
  }
  const QString fileName = Dialogs().SaveFileName(request);
  // An empty name ends the save with nothing written.
  if (fileName.isEmpty()) return;

  QString error;
  bool written = false;
  {
    BusyCursor hourglass;
    FrozenGrid frozen(*dgEvents_);
    // The cast gives both branches the same base-class reference type.
    const QAbstractItemModel& rows = everything ? static_cast<const QAbstractItemModel&>(model_) : *shown_;
    written = WriteFileAtomically(fileName, EventExportBytes(rows, ExportedColumns()), error);
  }
  if (!written) ShowUnhandledError(error);
}

void T_FEvents::PrintList() {
  TUniPrinter printer;
  try {
    BusyCursor hourglass;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(shown_->rowCount()));
    // Lines follow the proxy's order and are converted from Windows-1250 to UTF-8 for the
    // printout.
    for (int row : shown_->ShownRows()) lines.push_back(Cp1250ToUtf8(model_.Rows()[static_cast<std::size_t>(row)].Event));
    InstallPrintFontSubstitutes();
    // The events line up by their blanks only in a fixed-pitch face.
    SetPrinterFontFace(QStringLiteral("Courier New"));
    SetUpProgramPages(printer);
    // The printout gets the timeline drawn for the shown rows, together with the total row count.
    BuildEventPrintout(printer, lines, timeline_->Timeline(), model_.rowCount());
  } catch (const std::exception& e) {
    ShowUnhandledError(QString::fromUtf8(e.what()));
    return;
  }
  ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
  ShowPreview(printer, this);
}

}  // namespace tarvek
