// Backup before a Send and verification after it, on the open connection.
#include "ui/transmit/send_safeguards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "comm/config_transfer.h"
#include "comm/device_sequences.h"
#include "comm/operation_table.h"
#include "comm/transmission_session.h"
#include "config/config_file.h"
#include "config/device_backup.h"
#include "config/image_codec.h"
#include "text/cp1250.h"
#include "ui/common/app_context.h"

namespace tarvek {

namespace {

// A longer list would hide the question's end; the log has them all.
constexpr std::size_t kNamedInQuestion = 10;

// The offset list is cut at the same limit of ten that the parameter names use.
std::string OffsetsText(const std::vector<std::size_t>& offsets) {
  return MismatchOffsetsText(offsets, kNamedInQuestion);
}

}  // namespace

const char* const kNoBackupQuestion =
    "Nie udało się wykonać kopii zapasowej konfiguracji zapisanej w nadajniku.\n"
    "Kontynuować programowanie bez kopii zapasowej?";

// Each key is read as an integer, and any non-zero value switches the guard on, so VerifyAll=2
// also counts as on. A missing key takes the default: 1 for the first three and 0 for VerifyAll.
SendSafeguards ReadSendSafeguards() {
  SendSafeguards guards;
  guards.backup = Settings().ReadInteger("Application", "BackupBeforeSend", 1) != 0;
  guards.verify = Settings().ReadInteger("Application", "VerifyAfterSend", 1) != 0;
  guards.changedOnly = Settings().ReadInteger("Application", "SendChangedOnly", 1) != 0;
  guards.verifyAll = Settings().ReadInteger("Application", "VerifyAll", 0) != 0;
  return guards;
}

// The saved file's path is written only on success. On failure `savedFile` keeps whatever it held.
// `deviceImage` goes straight to BackupDeviceConfiguration.
bool BackupBeforeSend(TransmissionSession& session, QString* savedFile, std::string* deviceImage) {
  std::string saved;
  if (!BackupDeviceConfiguration(session, App().folders.backups.toStdString(), &saved, deviceImage)) return false;
  if (savedFile) *savedFile = QString::fromStdString(saved);
  return true;
}

// A failed read gets its own text with no list of differences. Every other outcome lists up to ten
// parameter names: with 13 names, the first 10 are shown, followed by "i 3 innych".
QString VerifyFailureQuestion(const VerifyResult& result) {
  if (result.outcome == VerifyOutcome::ReadFailed) {
    return QStringLiteral(
        "Nie udało się odczytać danych z centralki w celu weryfikacji zapisu.\n"
        "Programowanie nie zostało potwierdzone.\nPowtórzyć transmisję?");
  }
  QString text = QStringLiteral("Dane zapisane w nadajniku różnią się od wysłanych:\n");
  const auto& names = result.mismatch.parameters;
  for (std::size_t i = 0; i < names.size() && i < kNamedInQuestion; ++i) {
    text += QStringLiteral("- ") + QString::fromStdString(names[i]) + u'\n';
  }
  if (names.size() > kNamedInQuestion) {
    text += QStringLiteral("- i %1 innych\n").arg(names.size() - kNamedInQuestion);
  }
  // The line about other bytes appears even when only the size differs and no offset was found.
  if (!result.mismatch.otherOffsets.empty() || result.mismatch.sizeDiffers) {
    text += QStringLiteral("- bajty spoza parametrów: ") +
            QString::fromStdString(OffsetsText(result.mismatch.otherOffsets)) + u'\n';
  }
  text += QStringLiteral("Programowanie nie powiodło się.\nPowtórzyć transmisję?");
  return text;
}

}  // namespace tarvek
