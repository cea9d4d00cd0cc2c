#include "ui/events/event_export.h"

#include <QAbstractItemModel>
#include <QSaveFile>

#include "ui/events/event_list_model.h"

namespace tarvek {

QByteArray EventExportBytes(const QAbstractItemModel& model, const QList<int>& columns) {
  QByteArray content;
  for (int row = 0; row < model.rowCount(); ++row) {
    QByteArray line;
    for (qsizetype i = 0; i < columns.size(); ++i) {
      if (i > 0) line += ';';
      line += model.index(row, columns[i]).data(EventListModel::kBytesRole).toByteArray();
    }
    content += line;
    content += "\r\n";
  }
  return content;
}

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString& error) {
  QSaveFile file(path);
  // The buffered bytes meet a full disk only when flushed, and commit() does
  // not report that failure: it would put a cut file in place of the old one.
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush() ||
      !file.commit()) {
    error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace tarvek
