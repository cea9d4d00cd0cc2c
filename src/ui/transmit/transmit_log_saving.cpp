/*
 * Writes the session's log rows through QSaveFile, so the target file is replaced only when the
 * whole content was written. AddLogSaving puts one action on both the window and the grid. Its
 * handler captures the session by reference, so the session must stay alive as long as the action
 * can fire. AttachTraceFromSettings opens the trace file named in the settings and hands it to the
 * session.
 */
#include "ui/transmit/transmit_log_saving.h"

#include <QAction>
#include <QSaveFile>
#include <QWidget>

#include "comm/comm_trace.h"
#include "comm/transmission_session.h"
#include "ui/common/app_context.h"
#include "ui/common/dialog_service.h"
#include "settings/ini_file.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

bool SaveLogFile(const QString& path, const std::vector<std::string>& rows, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  // Rows are written as their raw bytes. An empty row list still commits an empty file.
  for (const std::string& row : rows) {
    file.write(row.data(), static_cast<qint64>(row.size()));
    file.write("\r\n", 2);
  }
  // A full disk shows only when the buffered rows are flushed, and commit()
  // does not report it: it would put a cut log in place of the old one.
  if (!file.flush() || !file.commit()) {
    error = file.errorString();
    // Discarding the temporary file leaves any existing file at `path` as it was.
    file.cancelWriting();
    return false;
  }
  return true;
}

void AddLogSaving(QWidget& window, QWidget& grid, const TransmissionSession& session) {
  auto* save = new QAction(QStringLiteral("Zapisz dziennik..."), &window);
  save->setObjectName(QStringLiteral("acSaveLog"));
  save->setShortcut(QKeySequence::Save);
  // The window-wide context lets Ctrl+S work wherever focus is in the window. ActionsContextMenu
  // makes the same action the grid's right-click menu entry.
  save->setShortcutContext(Qt::WindowShortcut);
  window.addAction(save);
  grid.addAction(save);
  grid.setContextMenuPolicy(Qt::ActionsContextMenu);
  QObject::connect(save, &QAction::triggered, &window, [&session] {
    FileDialogRequest request;
    request.title = QStringLiteral("Zapisz dziennik transmisji");
    request.filter = QStringLiteral("Pliki tekstowe (*.TXT);;Wszyskie pliki (*.*)");
    request.defaultSuffix = QStringLiteral("TXT");
    request.confirmOverwrite = true;
    const QString path = Dialogs().SaveFileName(request);
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty()) return;
    QString error;
    if (!SaveLogFile(path, session.Log(), error)) ShowError(error);
  });
}

void AttachTraceFromSettings(TransmissionSession& session) {
  const std::string path = Settings().ReadString("Diagnostics", "TraceFile", "");
  // A missing or empty key means no trace, and nothing is logged.
  if (path.empty()) return;
  std::string error;
  std::shared_ptr<CommTrace> trace = CommTrace::Open(path, error);
  // When the trace cannot be opened, the session goes on without one; the reason goes into its
  // log.
  if (!trace) {
    session.AddLogLine("Nie można zapisać śladu komunikacji: " + error, true);
    return;
  }
  session.SetTrace(std::move(trace));
}

}  // namespace tarvek
