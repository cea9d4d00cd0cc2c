// The transmission window's diagnostics: its log saved to a text file on
// request (Ctrl+S or the log's context menu), and the communication trace
// that the settings file can switch on for every connection.
#pragma once

#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace tarvek {

class TransmissionSession;

// "Zapisz dziennik..." on `grid`'s context menu and Ctrl+S on `window`:
// asks for a file and saves the session's log there.
void AddLogSaving(QWidget& window, QWidget& grid, const TransmissionSession& session);

// The log rows as a text file: UTF-8, CR LF after each row; replaced only
// when the whole content was written. False with the system's text.
bool SaveLogFile(const QString& path, const std::vector<std::string>& rows, QString& error);

// [Diagnostics] TraceFile of the settings: when set, every session of this
// connection is appended there. A file that cannot be opened is said in the log.
void AttachTraceFromSettings(TransmissionSession& session);

}  // namespace tarvek
