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
#include "ui/shell/app_context.h"

namespace tarvek {

namespace {

// A longer list would hide the question's end; the log has them all.
constexpr std::size_t kNamedInQuestion = 10;

std::vector<std::uint8_t> Bytes(std::string_view imageText) {
  std::vector<std::uint8_t> bytes(imageText.size() / 2);
  ImageBuffer buffer{};
  const std::size_t n = std::min(ImageTextToBytes(imageText, buffer), buffer.size());
  bytes.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
  return bytes;
}

std::string OffsetsText(const std::vector<std::size_t>& offsets) {
  std::string text;
  for (std::size_t i = 0; i < offsets.size() && i < kNamedInQuestion; ++i) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "%04zX", offsets[i]);
    text += (i ? ", " : "") + std::string(hex);
  }
  return text;
}

}  // namespace

const char* const kNoBackupQuestion =
    "Nie udało się wykonać kopii zapasowej konfiguracji zapisanej w nadajniku.\n"
    "Kontynuować programowanie bez kopii zapasowej?";

SendSafeguards ReadSendSafeguards() {
  SendSafeguards guards;
  guards.backup = Settings().ReadInteger("Application", "BackupBeforeSend", 1) != 0;
  guards.verify = Settings().ReadInteger("Application", "VerifyAfterSend", 1) != 0;
  return guards;
}

bool BackupBeforeSend(TransmissionSession& session, QString* savedFile) {
  const TTransmissionProfile& profile = TransmissionProfile();
  session.AddLogLine("Odczyt konfiguracji do kopii zapasowej...", true);
  std::string image;
  if (!ReadImageText(session, profile.ConfigFirst, profile.ConfigLast, image)) {
    session.AddLogLine("Nie udało się odczytać konfiguracji do kopii zapasowej.", true);
    return false;
  }
  const ValueList backup = BackupConfiguration(image, profile.AccessCodeAddress, session.AccessCode());
  const QString folder = QDir(App().folders.program).filePath(QString::fromLatin1(kBackupFolderName.data()));
  const std::string name = BackupFileName(LocalNow(), backup.ReadText("edKonto"));
  QString path = QDir(folder).filePath(QString::fromStdString(name));
  // Two backups within one second keep both.
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = QDir(folder).filePath(QString::fromStdString(name).replace(QStringLiteral(".TVK"),
                                                                       QStringLiteral("_%1.TVK").arg(n)));
  }
  FileResult written{FileStatus::Failed, "nie można utworzyć folderu " + folder.toStdString()};
  if (QDir().mkpath(folder)) {
    written = WriteConfigurationFile(std::filesystem::path(QFile::encodeName(path).toStdString()), backup,
                                     [](const std::string&) { return false; });
  }
  if (!written.ok()) {
    session.AddLogLine("Nie udało się zapisać kopii zapasowej: " + written.message, true);
    return false;
  }
  session.AddLogLine("Kopia zapasowa konfiguracji zapisana w pliku:", true);
  session.AddLogLine(QDir::toNativeSeparators(path).toStdString(), true);
  if (savedFile) *savedFile = path;
  return true;
}

VerifyResult VerifyAfterSend(TransmissionSession& session, const ValueList& sent) {
  const TTransmissionProfile& profile = TransmissionProfile();
  VerifyResult result;
  session.AddLogLine("Weryfikacja danych...", true);
  std::string image;
  if (!ReadImageText(session, profile.ConfigFirst, profile.ConfigLast, image)) {
    session.SetErrorFlag();
    session.AddLogLine("Weryfikacja nie powiodła się: nie udało się odczytać danych z centralki.", true);
    return result;
  }
  DecodeImage(image, result.readBack);
  // Only what the Send wrote is compared: the access code behind it is the device's own.
  const auto sentBytes = Bytes(EncodeImage(sent));
  auto readBytes = Bytes(image);
  if (readBytes.size() > sentBytes.size()) readBytes.resize(sentBytes.size());
  result.mismatch = CompareImageBytes(sentBytes, readBytes);
  if (result.mismatch.empty()) {
    result.outcome = VerifyOutcome::Verified;
    session.AddLogLine("Dane w nadajniku zweryfikowane - zgodne z wysłanymi.", true);
    return result;
  }
  result.outcome = VerifyOutcome::Differs;
  session.SetErrorFlag();
  for (const std::string& parameter : result.mismatch.parameters) {
    session.AddLogLine("Różni się: " + parameter, true);
  }
  if (!result.mismatch.otherOffsets.empty()) {
    session.AddLogLine("Różnią się bajty pod adresami: " + OffsetsText(result.mismatch.otherOffsets), true);
  }
  session.AddLogLine("Weryfikacja nie powiodła się: dane w nadajniku różnią się od wysłanych.", true);
  return result;
}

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
  if (!result.mismatch.otherOffsets.empty() || result.mismatch.sizeDiffers) {
    text += QStringLiteral("- bajty spoza parametrów: ") +
            QString::fromStdString(OffsetsText(result.mismatch.otherOffsets)) + u'\n';
  }
  text += QStringLiteral("Programowanie nie powiodło się.\nPowtórzyć transmisję?");
  return text;
}

}  // namespace tarvek
