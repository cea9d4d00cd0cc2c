// The transmission window's diagnostics: the log saved with Ctrl+S, and the
// trace file the settings switch on.
#include <QFile>
#include <QKeySequence>

#include "file_size_limit.h"
#include "transmit_fixture.h"
#include "ui/transmit/transmit_log_saving.h"

namespace tarvek::testing {
namespace {

// Gives an empty string when the file cannot be opened, so a missing file reads as empty.
QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

TEST_F(TransmitTest, CtrlSSavesTheLogAndTheSettingTracesTheSessions) {
  const QString trace = folder_.path() + QStringLiteral("/trace.txt");
  Settings().WriteString("Diagnostics", "TraceFile", trace.toStdString());
  test::SimProcess sim;
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  const QString saved = folder_.path() + QStringLiteral("/log.txt");
  // The queued name answers the save-file request made by Ctrl+S, and fileRequests counts those
  // requests.
  dialogs_->fileNames.push_back(saved);
  QStringList shown;
  InTools([&](TModTransmitForm& form) {
    Click(form, "bbGetTime");
    shown = Rows(form);
    form.activateWindow();
    QTest::keySequence(&form, QKeySequence::Save);
  });
  ASSERT_EQ(dialogs_->fileRequests.size(), 1u);
  // The saved file holds the shown rows, each ending in CRLF, including the last.
  EXPECT_EQ(ReadText(saved), shown.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  EXPECT_TRUE(shown.contains(QStringLiteral("Kod dostępu: ****")));

  // The first line is skipped as a header. The operation is the second tab-separated field, so a
  // row like "x\tOpen\t..." gives "Open".
  const QStringList lines = ReadText(trace).split(u'\n', Qt::SkipEmptyParts);
  QStringList operations;
  for (const QString& line : lines.mid(1)) operations << line.section(u'\t', 1, 1);
  EXPECT_EQ(operations, (QStringList{QStringLiteral("Open"), QStringLiteral("GetVer"), QStringLiteral("GetVer"),
                                     QStringLiteral("GetTime")}));
  // The access code never reaches the trace, and the log shows it masked.
  EXPECT_FALSE(ReadText(trace).contains(QStringLiteral("7C3A")));
  CloseDeviceConnection();
  // Closing the connection appends a Close line.
  EXPECT_TRUE(ReadText(trace).endsWith(QStringLiteral("\tClose\t-\t-\t-\t0.0 ms\n")));
}

TEST_F(TransmitTest, LogFileThatCannotBeWrittenSaysWhy) {
  QString error;
  EXPECT_FALSE(SaveLogFile(folder_.path() + QStringLiteral("/no/such/folder/log.txt"), {"a"}, error));
  EXPECT_FALSE(error.isEmpty());

  // A disk that fills up half-way leaves the earlier log whole.
  const QString earlier = folder_.path() + QStringLiteral("/log.txt");
  ASSERT_TRUE(SaveLogFile(earlier, {"earlier"}, error));
  error.clear();
  {
    // While this object lives, writes past 12 bytes fail. The test checks that the earlier content
    // survives that failed save unchanged.
    FileSizeLimit full(12);
    EXPECT_FALSE(SaveLogFile(earlier, {"Połączenie otwarte", "Odczyt wersji - OK"}, error));
  }
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadText(earlier), QStringLiteral("earlier\r\n"));
}

}  // namespace
}  // namespace tarvek::testing
