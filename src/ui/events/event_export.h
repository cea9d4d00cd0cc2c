// Saving the event list as text: one line per row, the row's shown text
// fields joined by ";", Windows-1250, CR LF, no heading and no quoting.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QAbstractItemModel;

namespace tarvek {

// The file's content for the given columns of every row.
QByteArray EventExportBytes(const QAbstractItemModel& model, const QList<int>& columns);

// Writes `content` to `path`, replacing an existing file only when the whole
// content was written. False with the system's text in `error` otherwise.
bool WriteFileAtomically(const QString& path, const QByteArray& content, QString& error);

}  // namespace tarvek
