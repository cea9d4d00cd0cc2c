// tarvek-cli program: configuration files written into transmitters, one
// after another, through the same programming sequence as the window, with
// a summary table at the end.
#include <chrono>
#include <cstdio>
#include <ostream>

#include "comm/config_transfer.h"
#include "comm/device_sequences.h"
#include "comm/encoding_check.h"
#include "comm/operation_table.h"
#include "comm/send_safeguards.h"
#include "comm/time_left.h"
#include "command.h"
#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/conversion_error.h"
#include "config/device_backup.h"
#include "device/device_link.h"
#include "openable_configuration.h"
#include "text/cp1250.h"
#include "text/format_at.h"

namespace tarvek::cli {

namespace {

constexpr const char* kUnfinished =
    "Konfiguracja nie została przeprowadzona do końca. Zaprogramowanie urządzenia nie jest w tej chwili możliwe.";
constexpr const char* kFirmwareWarning =
    "Funkcjonalność dostępu zdalnego przez APN publiczny dla tej wersji firmware nie jest dostępna "
    "(ustaw w konfiguracji \"Dostęp zdalny nieaktywny\").";

struct Job {
  std::string file;
  Target target;
};

struct JobResult {
  enum class State { Done, Refused, Failed, Skipped } state = State::Skipped;
  std::string text;
  double seconds = 0;
  std::string backup;  // the file the transmitter's previous configuration went to
};

// The configuration as the window would send it after opening the file.
struct LoadedConfiguration {
  ValueList values;
  std::string accessCode;  // UTF-8, the file's CACode
};

std::optional<LoadedConfiguration> LoadForProgramming(const std::string& file, std::string& error) {
  ValueList list;
  OpeningWarnings warnings;
  if (auto refused = ReadOpenableConfiguration(file, list, warnings)) {
    error = *refused;
    return std::nullopt;
  }
  // What the configurator warns about on opening leaves the configuration
  // unfinished there; here it must not reach a transmitter either.
  if (!warnings.empty()) {
    error = OpeningWarningLine(warnings) + " Otwórz plik w konfiguratorze, sprawdź konfigurację i zapisz ją.";
    return std::nullopt;
  }
  try {
    if (!list.ReadFlag("Valid")) {
      error = kUnfinished;
      return std::nullopt;
    }
    LoadedConfiguration loaded;
    loaded.accessCode = Cp1250ToUtf8(list.ReadText("CACode", FactoryValues().ReadText("CACode")));
    // What the window would send after opening the file: the editor's
    // values as the opening rules leave them.
    loaded.values = OpenConfiguration(list).Values();
    if (const auto change = FindEncodingChange(loaded.values)) {
      error = EncodingChangeText(*change);
      return std::nullopt;
    }
    return loaded;
  } catch (const ConversionError& e) {
    error = e.what();
    return std::nullopt;
  }
}

// A backup this program made, to be written back exactly as it was read:
// the model and the format checked, every stored line present, nothing
// added from the factory values (it is not marked finished, rightly).
std::optional<LoadedConfiguration> LoadBackupForRestore(const std::string& file, std::string& error) {
  ValueList list;
  // What the opening rules would warn about was in the transmitter as well:
  // the backup goes back as it is.
  OpeningWarnings ignored;
  if (auto refused = ReadOpenableConfiguration(file, list, ignored)) {
    error = *refused;
    return std::nullopt;
  }
  try {
    const std::vector<std::string> missing = MissingStoredLines(list);
    if (!missing.empty()) {
      error = "to nie jest pełna kopia zapasowa nadajnika (brak pola " + missing.front() + ")";
      return std::nullopt;
    }
    if (const auto change = FindEncodingChange(list)) {
      error = EncodingChangeText(*change);
      return std::nullopt;
    }
    LoadedConfiguration loaded;
    loaded.accessCode = Cp1250ToUtf8(list.ReadText("CACode", FactoryValues().ReadText("CACode")));
    loaded.values = std::move(list);
    return loaded;
  } catch (const ConversionError& e) {
    error = e.what();
    return std::nullopt;
  }
}

// How the window's Send is guarded, as the settings and options say.
struct SendOptions {
  bool restore = false;  // the files are backups to write back as they are
  int repeats = 0;
  bool backup = true;
  bool verify = true;
  bool changedOnly = true;  // only the chunks that differ from the backup just read
  bool verifyAll = false;   // the verify reads the whole memory, not only what was written
  std::string backupFolder;
};

// What a Send did.
struct SendOutcome {
  bool ok = false;
  bool nothingToWrite = false;
  bool writing = false;  // the transmitter's memory may have been changed
  std::string backupFile;
};

// The window's Send: a backup of what the transmitter holds, the chunks that
// differ from it (all of them without a backup) with the clock set on the
// first attempt, a repeat going on from the chunk that failed (over a new
// connection when the line was hung up), and a byte-for-byte check of what
// was written at the end (a repeat after a failed check writes those chunks
// again).
SendOutcome SendConfiguration(DeviceLink& link, const ValueList& values, const SendOptions& options) {
  const TTransmissionProfile& profile = TransmissionProfile();
  const auto started = std::chrono::steady_clock::now();
  SendOutcome outcome;
  std::string deviceImage;
  if (options.backup &&
      !BackupDeviceConfiguration(link.Session(), options.backupFolder, &outcome.backupFile, &deviceImage)) {
    return outcome;
  }
  const std::vector<int> all = ChunkStarts(profile.ConfigFirst, profile.ConfigLast, profile.ChunkSize);
  const std::vector<int> chunks = ChunksToSend(values, deviceImage, options.changedOnly);
  outcome.writing = !chunks.empty();
  std::size_t next = 0;
  for (int attempt = 0;; ++attempt) {
    TransmissionSession& session = link.Session();
    bool ok = SendChunks(session, values, attempt == 0, profile.ConfigLast, chunks, next, LocalNow());
    if (ok) LogWrittenChunks(session, chunks.size(), all.size());
    if (ok && options.verify && !chunks.empty()) {
      const VerifyResult verified = options.verifyAll ? VerifyAfterSend(session, values)
                                                      : VerifyWrittenChunks(session, values, chunks);
      ok = verified.outcome == VerifyOutcome::Verified;
      if (!ok) next = 0;
    }
    if (ok) {
      session.AddLogLine(TotalTimeText(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()),
                         true);
      outcome.ok = true;
      outcome.nothingToWrite = chunks.empty();
      return outcome;
    }
    if (attempt >= options.repeats) return outcome;
    if (!link.Connected() && !link.Reopen()) {
      // The next attempt fails at once and is counted; the log says why.
      continue;
    }
  }
}

// What the user is told about a transmitter left half-written.
std::string HalfWrittenNote(const std::string& backupFile) {
  if (backupFile.empty()) {
    return " Konfiguracja nadajnika mogła zostać zapisana częściowo (bez kopii zapasowej).";
  }
  return " Konfiguracja nadajnika mogła zostać zapisana częściowo; poprzednią przywraca: tarvek-cli program --restore " +
         backupFile;
}

JobResult RunJob(const Job& job, const DeviceEnvironment& environment, const ConnectionOptions& options,
                 const SendOptions& send, CliStreams& io) {
  JobResult result;
  const auto started = std::chrono::steady_clock::now();
  const auto finish = [&](JobResult::State state, std::string text) {
    result.state = state;
    result.text = std::move(text);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
  };
  std::string error;
  const auto loaded = send.restore ? LoadBackupForRestore(job.file, error) : LoadForProgramming(job.file, error);
  if (!loaded) {
    Refuse(io, "program: " + job.file + ": " + error);
    return finish(JobResult::State::Refused, error);
  }
  DeviceLink link(environment, options, job.target, io);
  if (!link.Open(ChosenAccessCode(options, loaded->accessCode))) {
    if (link.UsageFault()) {
      Refuse(io, "program: " + link.FailureText());
      return finish(JobResult::State::Refused, link.FailureText());
    }
    DeviceFailure(io, job.target.Label(), link.FailureText());
    return finish(JobResult::State::Failed, link.FailureText());
  }
  if (FirmwareLacksPublicApnAccess(link.Session().FirmwareVersion()) &&
      loaded->values.ReadInteger("rbAccessCln", 0) > 0) {
    DeviceFailure(io, job.target.Label(), kFirmwareWarning);
    return finish(JobResult::State::Failed, kFirmwareWarning);
  }
  const SendOutcome sent = SendConfiguration(link, loaded->values, send);
  link.Host().FinishOutput();
  result.backup = sent.backupFile;
  if (!sent.ok) {
    const std::string text = link.FailureText() + (sent.writing ? HalfWrittenNote(sent.backupFile) : std::string());
    DeviceFailure(io, job.target.Label(), text);
    return finish(JobResult::State::Failed, text);
  }
  return finish(JobResult::State::Done, sent.nothingToWrite ? std::string("OK: ") + kNothingToSend : "OK");
}

std::string StateText(const JobResult& result) {
  switch (result.state) {
    case JobResult::State::Done:
      return result.text;
    case JobResult::State::Refused:
      return "odrzucono: " + result.text;
    case JobResult::State::Failed:
      return "błąd: " + result.text;
    case JobResult::State::Skipped:
      return "pominięto";
  }
  return {};
}

void PrintSummary(const std::vector<Job>& jobs, const std::vector<JobResult>& results, std::ostream& out) {
  out << "Plik\tNadajnik\tCzas [s]\tWynik\tKopia zapasowa\n";
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", results[i].seconds);
    out << jobs[i].file << '\t' << jobs[i].target.Label() << '\t' << seconds << '\t' << StateText(results[i]) << '\t'
        << (results[i].backup.empty() ? std::string("-") : results[i].backup) << '\n';
  }
}

int RunProgram(const std::vector<std::string>& args, CliStreams& io) {
  auto start =
      StartDeviceCommand("program", args,
                         {"--keep-going", "--no-backup", "--no-verify", "--restore", "--all-chunks", "--verify-all"},
                         {"--repeat", "--backup-dir"}, io);
  if (!start) return kExitRefused;
  const std::vector<std::string>& files = start->args.positional;
  const std::vector<Target>& targets = start->targets;
  if (files.empty()) return Refuse(io, "program: podaj plik konfiguracji");
  if (files.size() > 1 && targets.size() > 1 && files.size() != targets.size()) {
    return Refuse(io, "program: podaj tyle samo plików co nadajników, albo jeden plik lub jeden nadajnik");
  }
  SendOptions send;
  send.restore = start->args.flags.count("--restore") != 0;
  if (const auto repeat = start->args.values.find("--repeat"); repeat != start->args.values.end()) {
    const auto number = ParseNumberList(repeat->second, 0, 100);
    if (!number || number->size() != 1) return Refuse(io, "program: --repeat: podaj liczbę 0-100");
    send.repeats = number->front();
  }
  const IniFile& settings = start->environment->Settings();
  send.backup = settings.ReadInteger("Application", "BackupBeforeSend", 1) != 0 &&
                start->args.flags.count("--no-backup") == 0;
  send.verify = settings.ReadInteger("Application", "VerifyAfterSend", 1) != 0 &&
                start->args.flags.count("--no-verify") == 0;
  send.changedOnly = settings.ReadInteger("Application", "SendChangedOnly", 1) != 0 &&
                     start->args.flags.count("--all-chunks") == 0;
  send.verifyAll = settings.ReadInteger("Application", "VerifyAll", 0) != 0 ||
                   start->args.flags.count("--verify-all") != 0;
  const auto backupDir = start->args.values.find("--backup-dir");
  send.backupFolder = backupDir != start->args.values.end()
                          ? backupDir->second
                          : start->environment->BackupFolder();
  const bool keepGoing = start->args.flags.count("--keep-going") != 0;
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < std::max(files.size(), targets.size()); ++i) {
    jobs.push_back({files[files.size() == 1 ? 0 : i], targets[targets.size() == 1 ? 0 : i]});
  }

  InterruptGuard interrupt;
  std::vector<JobResult> results(jobs.size());
  int exit = kExitOk;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    results[i] = RunJob(jobs[i], *start->environment, start->args.connection, send, io);
    if (results[i].state == JobResult::State::Done) continue;
    if (exit == kExitOk) exit = results[i].state == JobResult::State::Refused ? kExitRefused : kExitDeviceFailed;
    if (!keepGoing) break;
  }
  PrintSummary(jobs, results, io.out);
  return exit;
}

}  // namespace

extern const Command kProgramCommand{
    "program",
    "PLIK.TVK... [OPCJE]",
    "programuje nadajnik(i) konfiguracją z pliku",
    "Zapisuje konfigurację z pliku do nadajnika tak jak \"Wyślij dane\" w\n"
    "konfiguratorze: sprawdza urządzenie, ustawia jego zegar i przesyła obraz\n"
    "pamięci pakietami. Plik musi być przejrzany w edytorze do końca (Valid=1).\n"
    "Przed zapisem dotychczasowa konfiguracja nadajnika trafia do kopii zapasowej\n"
    "(folder Kopie konfiguratora albo --backup-dir KATALOG), po zapisie jest\n"
    "odczytywana i porównywana bajt po bajcie z wysłaną; --no-backup i --no-verify\n"
    "(albo [Application] BackupBeforeSend=0, VerifyAfterSend=0) je wyłączają.\n"
    "Nieudana kopia zapasowa kończy programowanie tego nadajnika błędem.\n"
    "Kod dostępu: --code, TARVEK_ACCESS_CODE albo CACode z pliku.\n"
    "Kilka plików i/lub nadajników (porty lub adresy po przecinku) programuje po\n"
    "kolei: jeden plik do każdego nadajnika, każdy plik do jednego nadajnika albo\n"
    "parami. Pierwszy błąd kończy pracę, chyba że podano --keep-going. --repeat N\n"
    "ponawia nieudaną transmisję do N razy od pakietu, na którym się przerwała.\n"
    "Po kopii zapasowej wysyłane są tylko pakiety, które różnią się od tego, co\n"
    "nadajnik już ma, i tylko one są sprawdzane po zapisie; --all-chunks (albo\n"
    "[Application] SendChangedOnly=0) wysyła wszystkie, --verify-all (albo\n"
    "VerifyAll=1) sprawdza całą pamięć. Gdy nic się nie różni, nic nie jest\n"
    "wysyłane, a wynik to \"OK: Konfiguracja w nadajniku jest już taka sama\".\n"
    "Na końcu tabela: plik, nadajnik, czas, wynik, kopia zapasowa.\n"
    "--restore zapisuje z powrotem kopię zapasową zrobioną przez ten program\n"
    "dokładnie tak, jak została odczytana (sprawdza model i format pliku; kopia\n"
    "i sprawdzenie zapisu jak zwykle), np. po nieudanym programowaniu.\n"
    "\nOpcje programowania:\n"
    "  --keep-going               po błędzie programuj następne nadajniki\n"
    "  --repeat N                 ponów nieudaną transmisję do N razy (po zerwaniu\n"
    "                             połączenia otwiera je ponownie)\n"
    "  --restore                  pliki to kopie zapasowe do przywrócenia\n"
    "  --backup-dir KATALOG       folder kopii zapasowych\n"
    "  --no-backup, --no-verify   bez kopii zapasowej, bez sprawdzenia zapisu\n"
    "  --all-chunks               wyślij wszystkie pakiety, nie tylko zmienione\n"
    "  --verify-all               po zapisie sprawdź całą pamięć\n"
    TARVEK_CLI_CONNECTION_HELP,
    RunProgram,
};

}  // namespace tarvek::cli
