// tarvek-cli's device commands end to end: the built program, the real
// protocol libraries and kt512-sim over TCP, UDP and a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "config/config_file.h"
#include "config/configuration_header.h"
#include "cli_runner.h"
#include "complete_configuration.h"
#include "fixture_event_log.h"
#include "raw_peer.h"
#include "sim_process.h"
#include "wire/codes.h"

namespace tarvek {
namespace {

namespace fs = std::filesystem;
using test::SimConfig;
using test::SimProcess;

// The serial port number handed to --port for the pseudo-terminal link. TARVEK_SERIAL_DEVICE_7
// then maps it to the simulator's link.
constexpr int kSerialPort = 7;

// getline drops '\n' but keeps any '\r'. A last line without a newline still counts, and empty
// text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// tarvek-cli with `args` on a pseudo-terminal: what it showed, and its exit
// code. `typed` is written once `prompt` is on the screen (empty: nothing).
struct TerminalRun {
  // Stays −1 unless the child exited normally.
  int code = -1;
  std::string screen;
};
// args is taken by value because execv needs writable char pointers from each string's data(), and
// these strings must outlive the fork.
TerminalRun RunOnTerminal(std::vector<std::string> args, const std::string& prompt = {},
                          const std::string& typed = {}) {
  args.insert(args.begin(), TARVEK_CLI_PATH);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  TerminalRun run;
  int terminal = -1;
  // forkpty makes the pseudo-terminal the child's controlling terminal and its stdin, stdout and
  // stderr; the parent keeps the other end in `terminal`.
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return run;
  // _exit rather than exit, so the child does not run the test process's exit handlers; 127 marks
  // a failed exec.
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  char buffer[4096];
  // With no prompt nothing is ever typed, so the flag starts as already answered.
  bool answered = prompt.empty();
  // A program that hangs is stopped after 20 s rather than holding the suite.
  pollfd ready{terminal, POLLIN, 0};
  // The loop ends on 20 s without output (silence, not total time) or when read returns 0 or
  // fails, which happens once the child's side of the terminal is closed.
  for (ssize_t n; ::poll(&ready, 1, 20000) > 0 && (n = ::read(terminal, buffer, sizeof buffer)) > 0;) {
    run.screen.append(buffer, static_cast<std::size_t>(n));
    // The whole screen is searched, so a prompt split across two reads is still found. The answer
    // is sent once.
    if (!answered && run.screen.find(prompt) != std::string::npos) {
      answered = ::write(terminal, typed.data(), typed.size()) == static_cast<ssize_t>(typed.size());
    }
  }
  ::close(terminal);
  ::kill(pid, SIGKILL);  // gone already, unless it hung
  int status = 0;
  // A child that had to be killed leaves the code at −1.
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.code = WEXITSTATUS(status);
  return run;
}

using test::Quote;
using testing::ReadAll;
using test::RunResult;
using testing::WriteAll;

// A configuration the editor walked through: a few values of its own, the
// rest comes from the factory values.
const std::string kConfiguration =
    "Valid=1\n"
    "Application=Tarvek2009\n"
    "CfgVersion=1\n"
    "Device=45\n"
    "edWeOpis1=Magazyn\n"
    "edCipherKey=00112233445566778899AABBCCDDEEFF\n"
    "CACode=7C3A\n";

enum class Link { Tcp, Udp, Pty };

// Each test has its own folder and settings file. Commands go through Run, or through RunOn when
// they need the options and environment of a started simulator.
class DeviceCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvek-cli-device-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Whole-image Sends here; changed chunks only are tested on their own.
    WriteAll(dir_ / "TARVEK.INI", "[Port]\nTimeout=3\n[Application]\nSendChangedOnly=0\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // withSettings is false for commands that take no --settings. stdin is /dev/null, so no command
  // here can wait on input.
  RunResult Run(std::vector<std::string> args, const std::string& environment = {}, bool withSettings = true) {
    if (withSettings) {
      args.push_back("--settings");
      args.push_back(Path("TARVEK.INI"));
    }
    // Backups stay in the test's folder.
    if (args.front() == "program" && std::find(args.begin(), args.end(), "--backup-dir") == args.end()) {
      args.push_back("--backup-dir");
      args.push_back(Path("Kopie"));
    }
    return test::RunCli(args, dir_, "/dev/null", environment);
  }

  // A configuration file made by the program itself: the lines given, and
  // every other line a saved configuration has.
  std::string Packed(const std::string& lines, const std::string& name = "dom.TVK") {
    // Lines are taken as given, without any parsing; CompleteConfiguration adds the rest.
    std::vector<std::string> given;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) given.push_back(line);
    // EXPECT rather than ASSERT lets the test go on; the path is returned even if the write
    // failed.
    EXPECT_TRUE(WriteConfigurationFile(Path(name), testing::CompleteConfiguration(ValueList(given)),
                                       [](const std::string&) { return true; })
                    .ok());
    return Path(name);
  }
  // The lines alone, as a file cut short holds them.
  std::string PackedAsItIs(const std::string& lines, const std::string& name) {
    // The list goes through the CLI's own pack. No lines are added, so the file holds only what
    // was given.
    WriteAll(dir_ / "list.txt", lines);
    const RunResult packed = Run({"pack", Path("list.txt"), Path(name)}, {}, false);
    EXPECT_EQ(packed.code, 0) << packed.err;
    return Path(name);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The simulator reached over `link`, and the options (and environment)
  // that reach it.
  struct Device {
    // Owns the simulator process; destroying the Device ends it.
    std::unique_ptr<SimProcess> sim;
    // Appended after each command's own arguments by RunOn.
    std::vector<std::string> options;
    // Prefixed to the shell command; empty for network links.
    std::string environment;
  };
  Device Start(Link link, std::vector<std::string> extra = {}) {
    SimConfig config;
    config.extra = std::move(extra);
    Device device;
    if (link == Link::Pty) {
      config.tcp = false;
      config.pty_link = Path("ttyKT");
      device.options = {"--port", std::to_string(kSerialPort)};
      // The path is quoted because it becomes part of a shell variable assignment. The 3000 ms
      // timeout applies to the serial link.
      device.environment = "TARVEK_SERIAL_DEVICE_" + std::to_string(kSerialPort) + "=" + Quote(Path("ttyKT")) +
                           " TARVEK_SERIAL_TIMEOUT_MS=3000";
    } else {
      config.tcp = link == Link::Tcp;
      config.udp = link == Link::Udp;
    }
    // The simulator picks its own ports, so the TCP and UDP options can be built only after it has
    // started.
    device.sim = std::make_unique<SimProcess>(config);
    if (link == Link::Tcp) {
      device.options = {"--host", "127.0.0.1", "--port", std::to_string(device.sim->tcp_port()), "--tcp"};
    } else if (link == Link::Udp) {
      device.options = {"--host", "127.0.0.1", "--port", std::to_string(device.sim->udp_port()), "--udp"};
    }
    return device;
  }

  // Link options go after the command's arguments, and Run then adds --settings and --backup-dir
  // after those.
  RunResult RunOn(const Device& device, std::vector<std::string> args) {
    args.insert(args.end(), device.options.begin(), device.options.end());
    return Run(args, device.environment);
  }

  fs::path dir_;
};

class EveryLinkTest : public DeviceCliTest, public ::testing::WithParamInterface<Link> {};

TEST_P(EveryLinkTest, EachCommandReachesTheTransmitter) {
  // A stopped clock keeps the reading fixed at the given moment, and four events are stored for
  // the events command.
  Device device = Start(GetParam(), {"--clock", "240229235958", "--clock-stopped", "--events", "4"});

  const RunResult info = RunOn(device, {"info"});
  ASSERT_EQ(info.code, 0) << info.err;
  EXPECT_NE(info.out.find("\tKT-512VM 1.0210\t"), std::string::npos) << info.out;

  const RunResult clock = RunOn(device, {"clock"});
  ASSERT_EQ(clock.code, 0) << clock.err;
  // 240229235958 reads as 2024-02-29 23:59:58, a leap day one moment before midnight; the stopped
  // clock shows it unchanged.
  EXPECT_NE(clock.out.find("\t2024-02-29, 23:59:58\n"), std::string::npos) << clock.out;

  const RunResult set = RunOn(device, {"clock", "--set"});
  ASSERT_EQ(set.code, 0) << set.err;
  // After --set the old date is gone from the output, and the simulator has logged at least one
  // session.
  EXPECT_EQ(set.out.find("2024-02-29"), std::string::npos) << set.out;
  EXPECT_EQ(device.sim->lines_starting("session").empty(), false);

  const std::string file = Packed(kConfiguration);
  const RunResult programmed = RunOn(device, {"program", file});
  ASSERT_EQ(programmed.code, 0) << programmed.err;
  // The table row names the file and then the backup path under Kopie.
  EXPECT_NE(programmed.out.find(file + "\t"), std::string::npos);
  EXPECT_NE(programmed.out.find("\tOK\t" + Path("Kopie/KT-512VM_")), std::string::npos) << programmed.out;

  const RunResult read = RunOn(device, {"read", Path("back.TVK")});
  ASSERT_EQ(read.code, 0) << read.err;
  ValueList back;
  ASSERT_TRUE(ReadConfigurationFile(Path("back.TVK"), back).ok());
  EXPECT_EQ(back.ReadText("edWeOpis1"), "Magazyn");
  EXPECT_EQ(back.ReadText("edCipherKey"), "00112233445566778899AABBCCDDEEFF");
  // The file read from the transmitter has Valid=0.
  EXPECT_EQ(back.ReadText("Valid"), "0");
  EXPECT_EQ(back.ReadText("CACode"), "7C3A");
  // The fields the image does not carry have their factory values, so the
  // editor opens the file without a warning.
  EXPECT_TRUE(MissingStoredLines(back).empty());

  const RunResult events = RunOn(device, {"events", "--last", "3", "--csv", Path("events.csv")});
  ASSERT_EQ(events.code, 0) << events.err;
  // --last 3 prints three lines. The CSV copy holds three lines, ended with CRLF.
  EXPECT_EQ(Lines(events.out).size(), 3u) << events.out;
  const std::string csv = ReadAll(Path("events.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  EXPECT_NE(csv.find("\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Links, EveryLinkTest, ::testing::Values(Link::Tcp, Link::Udp, Link::Pty),
                         [](const auto& info) {
                           // Gives each parameter a readable test name suffix.
                           return info.param == Link::Tcp ? "Tcp" : info.param == Link::Udp ? "Udp" : "Pty";
                         });

TEST_F(DeviceCliTest, AccessCodeChangeNeedsALocalLinkAndUpdatesTheFile) {
  Device device = Start(Link::Pty);
  const std::string file = Packed(kConfiguration);
  // The lower-case code given is stored in upper case, as the check of CACode shows.
  const RunResult changed = RunOn(device, {"access-code", "ab12", "--file", file});
  ASSERT_EQ(changed.code, 0) << changed.err;
  ValueList list;
  ASSERT_TRUE(ReadConfigurationFile(file, list).ok());
  EXPECT_EQ(list.ReadText("CACode"), "AB12");
  // The old code no longer opens the sessions; the new one does.
  EXPECT_EQ(RunOn(device, {"clock", "--code", "7C3A"}).code, 1);
  EXPECT_EQ(RunOn(device, {"clock", "--code", "AB12"}).code, 0);

  Device network = Start(Link::Tcp);
  // The change is refused on TCP with code 2 and exactly this single line.
  const RunResult refused = RunOn(network, {"access-code", "AB12"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err,
            "tarvek-cli: access-code: Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu lokalnym.\n");
}

// A file cut short is refused by program, naming how many values it lacks
// and the first by its caption, before any connection; the commands that
// only read it go on and warn, as the configurator warns on opening it.
TEST_F(DeviceCliTest, AFileCutShortIsRefusedForProgrammingAndWarnedAboutElsewhere) {
  const std::string whole = ReadAll(Packed(kConfiguration, "caly.TVK"));
  // The whole file must be longer than the 3000 bytes kept, so the cut really drops values.
  ASSERT_GT(whole.size(), 3000u);
  const std::string cut = Path("uciety.TVK");
  WriteAll(cut, whole.substr(0, 3000));
  Device device = Start(Link::Tcp);

  const RunResult program = RunOn(device, {"program", cut});
  EXPECT_EQ(program.code, 2) << program.err;
  EXPECT_NE(program.err.find("tarvek-cli: program: " + cut + ": W pliku brakuje wartości parametrów: "),
            std::string::npos)
      << program.err;
  EXPECT_NE(program.err.find("(pierwszy brakujący: "), std::string::npos) << program.err;
  EXPECT_NE(program.err.find(" (strona "), std::string::npos) << program.err;
  // No session reached the simulator, so the file was refused before connecting.
  EXPECT_TRUE(device.sim->lines_starting("session").empty());
  // stdout still gets the table row, marked as refused.
  EXPECT_NE(program.out.find("odrzucono: W pliku brakuje"), std::string::npos) << program.out;

  const std::vector<std::vector<std::string>> readers = {
      {"show", cut}, {"diff", Path("caly.TVK"), cut}, {"print", cut, Path("uciety.pdf")}};
  for (const auto& args : readers) {
    const RunResult r = Run(args, {}, false);
    EXPECT_LE(r.code, 1) << args[0] << ": " << r.err;
    EXPECT_NE(r.err.find("tarvek-cli: " + args[0] + ": " + cut + ": ostrzeżenie: W pliku brakuje wartości parametrów: "),
              std::string::npos)
        << args[0] << ": " << r.err;
  }
}

// A memory answer the library accepts but that does not hold what was asked
// for (another address echoed, bytes missing) fails the read: nothing is
// written, and the program's backup read and verify stop the same way.
TEST_F(DeviceCliTest, AMemoryAnswerOfTheWrongShapeFailsTheReadAndNothingIsLoaded) {
  struct Case {
    const char* fault;
    const char* result;
  };
  const Case cases[] = {
      {"Get@0A24:echo=0A50", "Niewłaściwa struktura pakietu"},
      {"Get@0A24:echo=0000", "Niewłaściwa struktura pakietu"},
      {"Get@0A24:short=2", "Niewłaściwa długość pakietu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // ":always" makes the fault hit every matching request, including the backup read that program
    // makes.
    Device device = Start(Link::Tcp, {"--fault", std::string(c.fault) + ":always"});
    const RunResult read = RunOn(device, {"read", Path("back.TVK")});
    EXPECT_EQ(read.code, 1) << read.err;
    EXPECT_NE(read.err.find(std::string("Odczyt konfiguracji - Błąd: ") + c.result), std::string::npos) << read.err;
    // A failed read leaves no output file.
    EXPECT_FALSE(fs::exists(Path("back.TVK")));
    // program fails too, with the same reason, because its backup read or verify meets the same
    // answer.
    const RunResult program = RunOn(device, {"program", Packed(kConfiguration)});
    EXPECT_EQ(program.code, 1) << program.err;
    EXPECT_NE(program.err.find(c.result), std::string::npos) << program.err;
  }
}

TEST_F(DeviceCliTest, RefusedAccessCodeEndsWithOneLineAndCodeOne) {
  // The simulator accepts only AAAA; the session is opened with BBBB.
  Device device = Start(Link::Tcp, {"--access-code", "AAAA"});
  const RunResult clock = RunOn(device, {"clock", "--code", "BBBB"});
  EXPECT_EQ(clock.code, 1);
  EXPECT_EQ(Lines(clock.err).size(), 1u) << clock.err;
  EXPECT_NE(clock.err.find("Odczyt czasu - Błąd: Błędny kod dostępu"), std::string::npos) << clock.err;

  // program is refused the same way, with code 1.
  const RunResult program = RunOn(device, {"program", Packed(kConfiguration)});
  EXPECT_EQ(program.code, 1);
  EXPECT_NE(program.err.find("Błędny kod dostępu"), std::string::npos) << program.err;
}

TEST_F(DeviceCliTest, LinkDroppedInTheMiddleOfProgrammingFailsTheDevice) {
  // The connection is closed at that Set on every attempt.
  Device device = Start(Link::Tcp, {"--fault", "Set@0580:close:always"});
  const RunResult program = RunOn(device, {"program", Packed(kConfiguration)});
  EXPECT_EQ(program.code, 1);
  EXPECT_EQ(Lines(program.err).size(), 1u) << program.err;
  EXPECT_NE(program.err.find("Zapis konfiguracji - Błąd: Niespodziewane zakończenie połaczenia"), std::string::npos)
      << program.err;
  // stdout still gets the table row with the error.
  EXPECT_NE(program.out.find("błąd: Zapis konfiguracji"), std::string::npos) << program.out;
  // What the transmitter held before is kept.
  std::vector<fs::path> backups;
  // Exactly one backup was made, before writing began. It holds what the fresh simulator held: the
  // access code and no description.
  for (const auto& entry : fs::directory_iterator(dir_ / "Kopie")) backups.push_back(entry.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].filename().string().substr(0, 9), "KT-512VM_");
  ValueList kept;
  ASSERT_TRUE(ReadConfigurationFile(backups[0], kept).ok());
  EXPECT_EQ(kept.ReadText("CACode"), "7C3A");
  EXPECT_EQ(kept.ReadText("edWeOpis1"), "");
}

TEST_F(DeviceCliTest, WriteTheTransmitterDidNotKeepFailsTheCheckUnlessRepeated) {
  // Without ":always" the fault hits only once. The first write of that chunk is dropped, so the
  // verify fails.
  Device device = Start(Link::Tcp, {"--fault", "Set@1290:unstored"});
  const std::string file = Packed(kConfiguration);
  const RunResult once = RunOn(device, {"program", file});
  EXPECT_EQ(once.code, 1);
  EXPECT_NE(once.err.find("Weryfikacja nie powiodła się: dane w nadajniku różnią się od wysłanych."),
            std::string::npos)
      << once.err;
  // A new simulator arms the same one-time fault. With --repeat 1 the chunk is sent again and the
  // run succeeds.
  Device again = Start(Link::Tcp, {"--fault", "Set@1290:unstored"});
  const RunResult repeated = RunOn(again, {"program", file, "--repeat", "1", "--no-backup"});
  EXPECT_EQ(repeated.code, 0) << repeated.err;
  // "-" stands in the backup column because --no-backup was given.
  EXPECT_NE(repeated.out.find("\tOK\t-\n"), std::string::npos) << repeated.out;
}

TEST_F(DeviceCliTest, SeveralTransmittersStopAtTheFirstFailureUnlessToldToGoOn) {
  Device first = Start(Link::Tcp);
  // The middle simulator fails every Set from address 0000.
  Device failing = Start(Link::Tcp, {"--fault", "Set@0000:fail=5:always"});
  Device third = Start(Link::Tcp);
  // Several ports in one comma list program several transmitters in turn.
  const std::string ports = std::to_string(first.sim->tcp_port()) + "," + std::to_string(failing.sim->tcp_port()) +
                            "," + std::to_string(third.sim->tcp_port());
  const std::string file = Packed(kConfiguration);
  // The number of session lines measures how much a simulator was used.
  const auto setsOf = [](const Device& d) { return d.sim->lines_starting("session").size(); };

  const RunResult stopped = Run({"program", file, "--host", "127.0.0.1", "--port", ports, "--tcp"});
  EXPECT_EQ(stopped.code, 1);
  const std::vector<std::string> table = Lines(stopped.out);
  // Four lines: a header and one row per transmitter.
  ASSERT_EQ(table.size(), 4u) << stopped.out;
  EXPECT_NE(table[1].find("\tOK"), std::string::npos);
  EXPECT_NE(table[2].find("\tbłąd: Zapis konfiguracji - Błąd: Brak gotowości centralki"), std::string::npos);
  // Without --keep-going the run stops at the failure, and the third transmitter is marked skipped
  // and never contacted.
  EXPECT_NE(table[3].find("\tpominięto"), std::string::npos);
  EXPECT_EQ(setsOf(third), 0u);

  const RunResult going = Run({"program", file, "--keep-going", "--host", "127.0.0.1", "--port", ports, "--tcp"});
  // With --keep-going the third is programmed, over 100 sessions, yet the exit code is still 1
  // because one transmitter failed.
  EXPECT_EQ(going.code, 1);
  EXPECT_NE(Lines(going.out).at(3).find("\tOK"), std::string::npos) << going.out;
  EXPECT_GT(setsOf(third), 100u);
}

TEST_F(DeviceCliTest, TraceHoldsEverySessionWithSecretsMasked) {
  Device device = Start(Link::Pty);
  const std::string trace = Path("trace.txt");
  // All three runs write to the same trace file, and it must hold all of them.
  ASSERT_EQ(RunOn(device, {"clock", "--trace", trace}).code, 0);
  ASSERT_EQ(RunOn(device, {"program", Packed(kConfiguration), "--trace", trace}).code, 0);
  ASSERT_EQ(RunOn(device, {"access-code", "Q9Z8", "--trace", trace}).code, 0);

  const std::vector<std::string> lines = Lines(ReadAll(trace));
  ASSERT_FALSE(lines.empty());
  // A single header line starts the file; each later row has six tab-separated columns, with the
  // duration in the last.
  EXPECT_EQ(lines.front().substr(0, 6), "# czas");
  std::vector<std::string> operations;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> columns;
    std::istringstream row(lines[i]);
    for (std::string column; std::getline(row, column, '\t');) columns.push_back(column);
    ASSERT_EQ(columns.size(), 6u) << lines[i];
    EXPECT_NE(columns[5].find(" ms"), std::string::npos);
    // The second column is the operation name.
    operations.push_back(columns[1]);
  }
  // clock: open, version (twice: at opening and before the reading), GetTime.
  const std::vector<std::string> clock = {"Open", "GetVer", "GetVer", "GetTime", "Close"};
  // The clock run came first, so its operations open the trace.
  EXPECT_EQ(std::vector<std::string>(operations.begin(), operations.begin() + 5), clock);
  // 129 Sets from programming (the chunk count the progress test shows) plus one from the
  // access-code change.
  EXPECT_EQ(std::count(operations.begin(), operations.end(), "Set"), 129 + 1);
  EXPECT_EQ(std::count(operations.begin(), operations.end(), "SetTime"), 1);
  // Three Opens, one per run, show that each run appended to the trace.
  EXPECT_EQ(std::count(operations.begin(), operations.end(), "Open"), 3);

  const std::string text = ReadAll(trace);
  EXPECT_EQ(text.find("7C3A"), std::string::npos);  // the access code used
  EXPECT_EQ(text.find("51395A38"), std::string::npos);  // "Q9Z8" as the Set carries it
  EXPECT_EQ(text.find("00112233445566778899AABBCCDDEEFF"), std::string::npos);  // the cipher key
  EXPECT_NE(text.find("kod=****"), std::string::npos);
  // Secrets are replaced by asterisks, both in the code field and in the data of the Set at the
  // access-code address 161C.
  EXPECT_NE(text.find(" 161C********\t"), std::string::npos);
}

TEST_F(DeviceCliTest, CtrlCInterruptsProgrammingBetweenSessions) {
  // Each Set is delayed by 40 ms, which leaves time to interrupt.
  Device device = Start(Link::Tcp, {"--fault", "Set:delay=40:always"});
  const std::string file = Packed(kConfiguration);
  // The program is spawned directly, without a shell, so SIGINT reaches it and not an enclosing
  // sh.
  std::vector<std::string> args = {TARVEK_CLI_PATH, "program", file, "--no-backup", "--settings", Path("TARVEK.INI")};
  args.insert(args.end(), device.options.begin(), device.options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, Path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, Path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  // Interrupted once a few chunks are written, as a user would.
  EXPECT_TRUE(device.sim->wait_for_lines("session", 12, std::chrono::seconds(10)));
  ::kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Exit code 1 and exactly one line that names the target and warns that the configuration may be
  // partly written.
  EXPECT_EQ(ReadAll(dir_ / "stderr"), "tarvek-cli: 127.0.0.1:" + std::to_string(device.sim->tcp_port()) +
                                          ": Transmisja przerwana przez użytkownika Konfiguracja nadajnika mogła "
                                          "zostać zapisana częściowo (bez kopii zapasowej).\n");
  // Fewer than 100 sessions shows the run stopped well before its end.
  EXPECT_LT(device.sim->lines_starting("session").size(), 100u);
}

TEST_F(DeviceCliTest, ProgressLineOnATerminalOnly) {
  Device device = Start(Link::Tcp);
  const std::string file = Packed(kConfiguration);
  // The program runs on a pseudo-terminal, so stderr is a terminal and progress is shown.
  std::vector<std::string> args = {"program", file, "--no-backup", "--no-verify", "--settings", Path("TARVEK.INI")};
  args.insert(args.end(), device.options.begin(), device.options.end());
  const TerminalRun run = RunOnTerminal(args);
  const std::string& screen = run.screen;
  EXPECT_EQ(run.code, 0) << screen;
  // Each progress line starts with a carriage return that rewrites the line, and is followed by an
  // escape sequence.
  EXPECT_NE(screen.find("\rPakiet: 1/129\033"), std::string::npos);
  // After a few chunks the time left is estimated; the last one has none.
  EXPECT_NE(screen.find("\rPakiet: 10/129, pozostało ok. "), std::string::npos) << screen;
  EXPECT_NE(screen.find("\rPakiet: 129/129\033"), std::string::npos);
  // Into a file (the other tests) no progress is written.
  const RunResult piped = RunOn(device, {"program", file, "--no-backup", "--no-verify"});
  // The same command with stderr in a file prints nothing there.
  EXPECT_EQ(piped.err, "");
}

TEST_F(DeviceCliTest, VerboseShowsEachLogRowInItsLastForm) {
  Device device = Start(Link::Udp);
  const RunResult info = RunOn(device, {"info", "-v"});
  ASSERT_EQ(info.code, 0) << info.err;
  const std::vector<std::string> rows = Lines(info.err);
  // Only the last three rows are compared; earlier rows may vary.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
            (std::vector<std::string>{"Połączenie otwarte", "Odczyt wersji - OK", "<KT-512VM 1.0210>"}));
  // The row "Otwieranie połączenia..." is replaced by its final form, so it never appears.
  EXPECT_EQ(info.err.find("Otwieranie połączenia..."), std::string::npos);
  EXPECT_NE(info.err.find("Kod dostępu: ****\n"), std::string::npos);
}

TEST_F(DeviceCliTest, ProfileOfTheSettingsFileChoosesTheConnection) {
  Device device = Start(Link::Udp);
  // The settings file is replaced by one holding only a named connection; Run still passes it with
  // --settings.
  WriteAll(dir_ / "TARVEK.INI", "[Connection biuro]\nHost=127.0.0.1\nPort=" +
                                    std::to_string(device.sim->udp_port()) + "\nTransport=UDP\nTimeout=3\n");
  const RunResult info = Run({"info", "--profile", "biuro"});
  EXPECT_EQ(info.code, 0) << info.err;
  const RunResult missing = Run({"info", "--profile", "dom"});
  // An unknown profile is refused with code 2.
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("brak profilu połączenia \"dom\""), std::string::npos) << missing.err;
}

TEST_F(DeviceCliTest, CallInWaitsForTheTransmitter) {
  // A free port: the CLI listens on it and the simulator calls in to it.
  const int port = test::free_tcp_port();
  SimConfig config;
  config.tcp = false;
  config.extra = {"--call-in", "tcp:127.0.0.1:" + std::to_string(port)};
  SimProcess sim(config);
  // --wait 8 bounds how long the CLI waits for the call.
  const RunResult info = Run({"info", "--call-in", std::to_string(port), "--tcp", "--wait", "8"});
  EXPECT_EQ(info.code, 0) << info.err;
  EXPECT_NE(info.err.find("Oczekiwanie na połączenie od nadajnika"), std::string::npos);
}

TEST_F(DeviceCliTest, BadUsageEndsWithCodeTwo) {
  const std::string file = Packed(kConfiguration);
  const std::string unfinished = Packed("Valid=0\nApplication=Tarvek2009\nCfgVersion=1\nDevice=45\n", "new.TVK");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each case is complete enough that only the error it names stops it. The whole of stderr must
  // equal the message.
  const std::vector<Case> cases = {
      {{"info", "--bogus"}, "tarvek-cli: info: nieznana opcja: --bogus\n"},
      {{"info", "--host", "127.0.0.1"}, "tarvek-cli: info: --host wymaga --port (port nadajnika)\n"},
      {{"info", "--call-in", "5000", "--port", "3"}, "tarvek-cli: info: --call-in nie łączy się z --host ani --port\n"},
      {{"clock", "--port", "300"}, "tarvek-cli: clock: numer portu szeregowego spoza zakresu 1-255: 300\n"},
      {{"events", "--last", "0", "--port", "1"}, "tarvek-cli: events: --last: podaj liczbę 1-2000\n"},
      {{"events", "--kind", "alarmy", "--port", "1"},
       "tarvek-cli: events: --kind: podaj rodzaje spośród: wejscia, wyjscia, zasilanie, gsm, testy, dostep, inne "
       "(oddzielone przecinkami)\n"},
      {{"events", "--kind", "wejscia,", "--port", "1"},
       "tarvek-cli: events: --kind: podaj rodzaje spośród: wejscia, wyjscia, zasilanie, gsm, testy, dostep, inne "
       "(oddzielone przecinkami)\n"},
      {{"events", "--input", "9", "--port", "1"}, "tarvek-cli: events: --input: podaj numer wejścia 1-8\n"},
      {{"events", "--output", "0", "--port", "1"}, "tarvek-cli: events: --output: podaj numer wyjścia 1-4\n"},
      {{"events", "--since", "2024-02-30", "--port", "1"},
       "tarvek-cli: events: --since: podaj datę RRRR-MM-DD: 2024-02-30\n"},
      {{"events", "--since", "2024-03-13", "--until", "2024-03-12", "--port", "1"},
       "tarvek-cli: events: --since: data po --until\n"},
      {{"access-code", "ABC", "--port", "1"}, "tarvek-cli: access-code: kod to dokładnie 4 znaki drukowalne (ASCII)\n"},
      {{"info", "--host", "127.0.0.1", "--port", "1", "--library", "nic"},
       "tarvek-cli: info: biblioteka \"nic\" nie obsługuje połączenia sieciowej (klient) (zob. tarvek-cli devices)\n"},
      {{"program", unfinished, "--port", "1"},
       "tarvek-cli: program: " + unfinished +
           ": Konfiguracja nie została przeprowadzona do końca. Zaprogramowanie urządzenia nie jest w tej chwili "
           "możliwe.\n"},
      {{"program", file, file, "--port", "1,2,3"},
       "tarvek-cli: program: podaj tyle samo plików co nadajników, albo jeden plik lub jeden nadajnik\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = Run(c.args);
    // Every case has at least two arguments, so args[1] exists.
    EXPECT_EQ(result.code, 2) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(result.err, c.error);
  }
}

TEST_F(DeviceCliTest, EventFiltersAndSummaryMeanWhatTheEventListMeans) {
  std::string log;
  for (const std::string& record : testing::FixtureEventLog()) log += record + "\n";
  WriteAll(dir_ / "events.txt", log);
  // The simulator serves the fixture's records as its event log.
  Device device = Start(Link::Tcp, {"--events-file", Path("events.txt")});
  // Each event by its moment, as the list prints it first.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> moments;
  };
  // The damaged moment with month 13 and hour 25 matches --input 3, but it is on no day, so date
  // filters drop it.
  const Case cases[] = {
      // Input 3: the trips, the restore, the alarm, the SMS about it and the
      // trip whose month is 13; without the SMS when only inputs are asked.
      {{"--input", "3"},
       {"2024-13-01 25:00:00", "2024-03-12 22:30:00", "2024-03-12 22:15:10", "2024-03-12 22:15:01",
        "2024-03-12 22:15:00"}},
      {{"--kind", "wejscia", "--input", "3"},
       {"2024-13-01 25:00:00", "2024-03-12 22:30:00", "2024-03-12 22:15:01", "2024-03-12 22:15:00"}},
      {{"--kind", "zasilanie,testy"}, {"2024-03-13 06:00:00", "2024-03-13 04:15:00", "2024-03-13 01:30:00"}},
      {{"--output", "2", "--since", "2024-03-13", "--until", "2024-03-13"},
       {"2024-03-13 05:10:00", "2024-03-13 05:00:00"}},
      // Any letter case, Polish letters typed in UTF-8; the damaged moments
      // are on no day.
      {{"--grep", "WEJŚCIOWEJ", "--until", "2024-03-12"}, {"2024-03-12 22:30:00", "2024-03-12 22:15:00"}},
      {{"--grep", "żaden"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"events"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult result = RunOn(device, args);
    ASSERT_EQ(result.code, 0) << c.args[0] << ": " << result.err;
    std::vector<std::string> moments;
    // The first 19 characters are the moment, as "YYYY-MM-DD HH:MM:SS".
    for (const std::string& line : Lines(result.out)) moments.push_back(line.substr(0, 19));
    EXPECT_EQ(moments, c.moments) << c.args[0] << "\n" << result.out;
  }

  const RunResult summary = RunOn(device, {"events", "--summary", "--kind", "wejscia,inne"});
  ASSERT_EQ(summary.code, 0) << summary.err;
  // 5 input events and 2 others make 7. The days split the same 7 as 4 + 1 + 2, and the 2 damaged
  // moments fall under "bez daty".
  EXPECT_EQ(summary.out,
            "Rodzaje zdarzeń:\n"
            "  Wejścia: 5\n"
            "  Wyjścia: 0\n"
            "  Zasilanie: 0\n"
            "  GSM/GPRS: 0\n"
            "  Testy: 0\n"
            "  Dostęp i konfiguracja: 0\n"
            "  Inne: 2\n"
            "  Razem: 7\n"
            "Dni:\n"
            "  2024-03-12: 4 (Wejścia 3, Inne 1)\n"
            "  2024-03-13: 1 (Wejścia 1)\n"
            "  bez daty: 2 (Wejścia 1, Inne 1)\n");

  // The file holds what was shown.
  const RunResult saved = RunOn(device, {"events", "--input", "5", "--csv", Path("input5.txt")});
  ASSERT_EQ(saved.code, 0) << saved.err;
  // The saved file is Windows-1250 with CRLF, not the UTF-8 shown on stdout. The literal is split
  // after \x9C so that the hex escape ends there.
  EXPECT_EQ(ReadAll(Path("input5.txt")), "2024-03-13 08:00:00     Pobudzenie linii wej\x9C" "ciowej (5)\r\n");
}

TEST_F(DeviceCliTest, LibraryThatDoesNotLoadFailsWithTheLogRowAndIsTraced) {
  // Identification needs two exports, a connection all of them.
  fs::create_directories(dir_ / "Protocols");
  // The fixture library lacks exports a session needs; it is given its own folder through
  // --protocols.
  fs::copy_file(std::string(TARVEK_FIXTURE_LIBRARY_DIR) + "/fixture_no_session.so", dir_ / "Protocols" / "partial.so");
  const RunResult info = Run({"info", "--port", "1", "--protocols", Path("Protocols"), "--trace", Path("trace.txt")});
  EXPECT_EQ(info.code, 1);
  // Code 1 and exactly the log row as the single line.
  EXPECT_EQ(info.err, "tarvek-cli: port 1: Nie powiodło się załadowanie protokołu.\n");
  // The trace names the library on the Open row and records why it failed.
  EXPECT_NE(ReadAll(dir_ / "trace.txt").find("\tOpen\tbiblioteka=partial.so "), std::string::npos);
  EXPECT_NE(ReadAll(dir_ / "trace.txt").find("\tnie załadowano biblioteki\t"), std::string::npos);
}

TEST_F(DeviceCliTest, DevicesListsTheLibrariesAndThePortsTheEnvironmentNames) {
  // The environment variable maps serial port 9 to /dev/null, so it must be listed.
  const RunResult devices = Run({"devices"}, "TARVEK_SERIAL_DEVICE_9=/dev/null");
  ASSERT_EQ(devices.code, 0) << devices.err;
  EXPECT_NE(devices.out.find("  Port szeregowy RS-232\tLokalna\tkolejność 30\ttarvek-serial.so\n"), std::string::npos)
      << devices.out;
  EXPECT_NE(devices.out.find("tarvek-net-client.so"), std::string::npos);
  EXPECT_NE(devices.out.find("tarvek-net-server.so"), std::string::npos);
  EXPECT_NE(devices.out.find("  9\t/dev/null\n"), std::string::npos);
}


// tarvek-cli started in the background with its output in `folder`; waited
// for (and killed after `limit`) by Finish.
class BackgroundCli {
 public:
  // Starts the program without a shell, with stdin from /dev/null and output in files in `folder`.
  // pid_ is set only when posix_spawn succeeds; otherwise it stays −1 and Finish returns code −1.
  BackgroundCli(std::vector<std::string> args, const fs::path& folder) : folder_(folder) {
    args.insert(args.begin(), TARVEK_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, (folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
  }
  // Finish with no time left kills a program that is still running, so a test that stops early
  // leaves nothing behind.
  ~BackgroundCli() { Finish(std::chrono::seconds(0)); }

  // Polls every 50 ms without blocking until the child exits or the limit passes, then kills it
  // and waits. pid_ is then set to −1, so later calls return the stored result.
  RunResult Finish(std::chrono::seconds limit) {
    if (pid_ <= 0) return result_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    pid_ = -1;
    // A killed child gives −1.
    result_ = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(folder_ / "stdout"), ReadAll(folder_ / "stderr")};
    return result_;
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
  RunResult result_{-1, {}, {}};
};

// A connection that is never made ends at the time-out, on every way of
// reaching a transmitter and for every command; a batch goes on past it.
TEST_F(DeviceCliTest, DeadConnectionEndsAtTheTimeOutAndTheBatchGoesOn) {
  const std::string file = Packed(kConfiguration);
  // Nothing listens on this port.
  const std::string dead = std::to_string(test::free_tcp_port());
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // the end of the only stderr line
  };
  const std::vector<Case> cases = {
      {{"info", "--host", "127.0.0.1", "--port", dead, "--tcp", "--timeout", "2"}, "Błąd otwarcia połączenia\n"},
      {{"info", "--host", "::1", "--port", dead, "--tcp", "--timeout", "2"}, "Błąd otwarcia połączenia\n"},
      {{"read", Path("r.TVK"), "--host", "127.0.0.1", "--port", dead, "--tcp", "--timeout", "2"},
       "Błąd otwarcia połączenia\n"},
      {{"program", file, "--host", "127.0.0.1", "--port", dead, "--tcp", "--timeout", "2"},
       "Błąd otwarcia połączenia\n"},
      {{"info", "--host", "127.0.0.1", "--port", dead, "--udp", "--timeout", "2"},
       "Odczyt wersji - Błąd odczytu\n"},
      // A serial port that is not there says so, and where to look.
      {{"info", "--port", "9", "--timeout", "2"}, "porty tego komputera wypisuje tarvek-cli devices.\n"},
      {{"info", "--call-in", dead, "--tcp", "--wait", "3", "--timeout", "2"},
       "Minął czas oczekiwania na połączenie od nadajnika (3 s).\n"},
      {{"info", "--call-in", dead, "--udp", "--wait", "3", "--timeout", "2"},
       "Minął czas oczekiwania na połączenie od nadajnika (3 s).\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // --settings and --backup-dir are appended, and for commands other than program the last two
    // entries, --backup-dir and its path, are dropped again.
    args.insert(args.end(), {"--settings", Path("TARVEK.INI"), "--backup-dir", Path("Kopie")});
    if (args.front() != "program") args.resize(args.size() - 2);
    const auto started = std::chrono::steady_clock::now();
    // The 30 s kill only guards against a hang; the real bound is checked below. Serial port 9
    // points at a path that does not exist.
    const RunResult result = test::RunCliWithin(30, args, dir_, "/dev/null", "TARVEK_SERIAL_DEVICE_9=" + Path("none"));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(result.code, 1) << c.args[0] << " " << c.args[2] << " " << result.err;
    // 12 s leaves room above the 2 s timeout and the 3 s wait, but not for a hang.
    EXPECT_LT(took, std::chrono::seconds(12)) << c.args[0] << " " << c.args[2];
    // find equals rfind only when the prefix appears at most once, so no second error line was
    // printed.
    EXPECT_EQ(result.err.find("tarvek-cli: "), result.err.rfind("tarvek-cli: ")) << result.err;
    EXPECT_TRUE(result.err.size() >= c.expected.size() &&
                result.err.compare(result.err.size() - c.expected.size(), c.expected.size(), c.expected) == 0)
        << result.err;
    // A timeout must not be reported as a user interruption.
    EXPECT_EQ(result.err.find("przerwana przez użytkownika"), std::string::npos) << result.err;
  }

  Device first = Start(Link::Tcp);
  Device third = Start(Link::Tcp);
  // The dead port sits between two live simulators.
  const std::string ports = std::to_string(first.sim->tcp_port()) + "," + dead + "," + std::to_string(third.sim->tcp_port());
  // With --keep-going the batch passes the dead transmitter and programs the third; 60 s bounds
  // the whole run.
  const RunResult batch = test::RunCliWithin(
      60, {"program", file, "--keep-going", "--no-backup", "--host", "127.0.0.1", "--port", ports, "--tcp", "--timeout",
           "2", "--settings", Path("TARVEK.INI")},
      dir_, "/dev/null");
  EXPECT_EQ(batch.code, 1) << batch.err;
  const std::vector<std::string> table = Lines(batch.out);
  ASSERT_EQ(table.size(), 4u) << batch.out;
  EXPECT_NE(table[1].find("\tOK"), std::string::npos) << table[1];
  EXPECT_NE(table[2].find("\tbłąd: Błąd otwarcia połączenia"), std::string::npos) << table[2];
  EXPECT_NE(table[3].find("\tOK"), std::string::npos) << table[3];
}

// Answers as the transmitter would (hello with `code`, the version read and
// a clock read) until the line is quiet for a few seconds.
void AnswerAsTransmitter(test::RawPeer& peer, const char* code, char lastDigit = '0') {
  // Each wait for a frame lasts at most 5 s, so the loop ends 5 s after the peer falls silent or
  // closes.
  while (const auto request = peer.read_frame(std::chrono::seconds(5))) {
    if (request->code == wire::op::kGetVer) {
      // The reply carries device 45 and the version digits "1.021" followed by `lastDigit`.
      peer.write(test::RawPeer::frame(request->seq, wire::op::kVerAnswer, {0, 0, 0, 45, '1', '.', '0', '2', '1', static_cast<std::uint8_t>(lastDigit)},
                                      code));
    } else if (request->code == 0x0A) {
      peer.write(test::RawPeer::frame(request->seq, 0x0B, {0x26, 0x12, 0x13, 0x09, 0x52, 0x13}, code));
    }
  }
}

// A stranger that greets the call-in wait as this model is hung up on when
// it fails the version read or the access code, and a flood of silent
// callers does not push out a transmitter that greets late; the transmitter
// is served. The log and the trace name each caller and why it was dropped.
TEST_F(DeviceCliTest, StrangersOnACallInWaitAreDroppedAndTheTransmitterIsServed) {
  enum class Stranger { Silent, WrongCode, Flood };
  for (const Stranger kind : {Stranger::Silent, Stranger::WrongCode, Stranger::Flood}) {
    const int port = test::free_tcp_port();
    const std::string trace = Path("trace.txt");
    // The trace is removed first, so each round checks only its own entries.
    fs::remove(trace);
    BackgroundCli cli({"info", "--call-in", std::to_string(port), "--tcp", "--wait", "20", "--timeout", "2", "-v",
                       "--trace", trace, "--settings", Path("TARVEK.INI")},
                      dir_);
    // The first caller connects as soon as the listener is up.
    std::vector<test::RawPeer> callers;
    // Up to 100 tries, 50 ms apart (about 5 s), until the listener accepts.
    for (int tries = 0; tries < 100 && callers.empty(); ++tries) {
      auto peer = test::RawPeer::tcp(port);
      if (peer.ok()) {
        callers.push_back(std::move(peer));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    ASSERT_EQ(callers.size(), 1u);
    std::thread answering;
    std::unique_ptr<SimProcess> sim;
    // In Flood the first caller will be the transmitter. It connects, stays silent while 100 more
    // connect, and only then greets with the right code.
    if (kind == Stranger::Flood) {
      // The transmitter is connected but has not greeted yet when the
      // flood comes.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      // The flood callers are kept open and never greet.
      for (int i = 0; i < 100; ++i) callers.push_back(test::RawPeer::tcp(port));
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      ASSERT_TRUE(callers[0].write(test::RawPeer::frame(0, wire::op::kHello, {0, 0, 0, 45}, "7C3A")));
      answering = std::thread([&peer = callers[0]] { AnswerAsTransmitter(peer, "7C3A"); });
    } else {
      // In the other rounds the first caller greets with a wrong code. The silent one never
      // answers the version read, while WrongCode answers it and then fails the code; the
      // simulator then calls in.
      ASSERT_TRUE(callers[0].write(test::RawPeer::frame(0, wire::op::kHello, {0, 0, 0, 45}, "ZZZZ")));
      if (kind == Stranger::WrongCode) {
        // Its version (1.0219) would show if it were served.
        answering = std::thread([&peer = callers[0]] { AnswerAsTransmitter(peer, "ZZZZ", '9'); });
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      SimConfig config;
      config.tcp = false;
      config.extra = {"--call-in", "tcp:127.0.0.1:" + std::to_string(port)};
      sim = std::make_unique<SimProcess>(config);
    }
    // The output must show version 1.0210: the simulator, or the flood round's first caller, was
    // served and not the 1.0219 stranger.
    const RunResult info = cli.Finish(std::chrono::seconds(30));
    callers.clear();
    if (answering.joinable()) answering.join();
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("\tKT-512VM 1.0210\t"), std::string::npos) << info.out;
    EXPECT_NE(info.err.find("Rozmówca 127.0.0.1:"), std::string::npos) << info.err;
    const std::string traced = ReadAll(trace);
    EXPECT_NE(traced.find("\tCaller\t127.0.0.1:"), std::string::npos) << traced;
    EXPECT_NE(traced.find("przyjęto (kod dostępu poprawny)"), std::string::npos) << traced;
    if (kind != Stranger::Flood) {
      // The trace names the step at which each stranger was dropped.
      const std::string why = kind == Stranger::Silent ? "rozłączono: odczyt wersji: " : "rozłączono: sesja z kodem dostępu: ";
      EXPECT_NE(traced.find(why), std::string::npos) << traced;
    }
  }
}

// A hang-up in the middle of the write: --repeat opens the connection again
// and goes on from the chunk that failed; without a repeat the message names
// the backup that puts the previous configuration back, and --restore
// writes that backup exactly as it was read.
TEST_F(DeviceCliTest, RepeatReconnectsAfterAHangUpAndRestoreWritesTheBackupBack) {
  // One memory file is shared by each simulator below, so what one run writes is there for the
  // next. Each block ends its Device and stops that simulator.
  const std::string memory = Path("memory.bin");
  const std::string first = Packed(kConfiguration);
  {
    Device device = Start(Link::Tcp, {"--memory", memory});
    ASSERT_EQ(RunOn(device, {"program", first}).code, 0);
  }
  ValueList previous;
  {
    // The connection closes once at that chunk; --repeat 2 reconnects and goes on, so the run
    // succeeds.
    Device device = Start(Link::Tcp, {"--memory", memory, "--fault", "Set@0A24:close"});
    const RunResult repeated = RunOn(device, {"program", first, "--repeat", "2", "--no-backup"});
    EXPECT_EQ(repeated.code, 0) << repeated.err;
    EXPECT_NE(repeated.out.find("\tOK\t-\n"), std::string::npos) << repeated.out;
  }
  const std::string second = Packed(std::string(kConfiguration) + "edWeOpis2=Brama żółta\n", "drugi.TVK");
  std::string backup;
  {
    Device device = Start(Link::Tcp, {"--memory", memory, "--fault", "Set@0A24:close"});
    // Without --repeat the same hang-up fails the run. The last stderr line ends with the restore
    // command and the backup path.
    const RunResult failed = RunOn(device, {"program", second});
    EXPECT_EQ(failed.code, 1);
    const std::string hint = "tarvek-cli program --restore ";
    const auto at = failed.err.find(hint);
    ASSERT_NE(at, std::string::npos) << failed.err;
    backup = failed.err.substr(at + hint.size());
    backup.pop_back();  // the line break
    ASSERT_TRUE(ReadConfigurationFile(backup, previous).ok()) << backup;
    EXPECT_EQ(previous.ReadText("edWeOpis1"), "Magazyn");
    // The backup holds what the memory held before: the first configuration as read from the
    // transmitter, with Valid=0.
    EXPECT_EQ(previous.ReadText("Valid"), "0");
  }
  Device device = Start(Link::Tcp, {"--memory", memory});
  // A backup is unfinished: plain programming refuses it, --restore takes it.
  EXPECT_EQ(RunOn(device, {"program", backup}).code, 2);
  const RunResult restored = RunOn(device, {"program", "--restore", backup});
  ASSERT_EQ(restored.code, 0) << restored.err;
  ASSERT_EQ(RunOn(device, {"read", Path("po.TVK")}).code, 0);
  ValueList after;
  ASSERT_TRUE(ReadConfigurationFile(Path("po.TVK"), after).ok());
  // Read back after the restore, every line equals the backup.
  EXPECT_EQ(after.lines(), previous.lines());
  // Only a whole backup of this model is restored.
  WriteAll(dir_ / "czesc.txt", kConfiguration);
  ASSERT_EQ(Run({"pack", Path("czesc.txt"), Path("czesc.TVK")}, {}, false).code, 0);
  // A packed list that holds only a few lines is refused by --restore.
  const RunResult partial = RunOn(device, {"program", "--restore", Path("czesc.TVK")});
  EXPECT_EQ(partial.code, 2);
  EXPECT_NE(partial.err.find("to nie jest pełna kopia zapasowa nadajnika"), std::string::npos) << partial.err;
}

// Where read will write is checked before the first session; files that
// hold the transmitter's secrets are readable by their owner alone, and the
// code can come from a file instead of the process list.
TEST_F(DeviceCliTest, ReadChecksItsOutputFirstAndKeepsSecretsFromOtherUsers) {
  Device device = Start(Link::Tcp);
  fs::create_directories(dir_ / "folder");
  struct Case {
    std::string output;
    std::string error;
  };
  // A directory as the output, and a file in a missing directory, are refused with exactly these
  // messages.
  for (const Case& c : {Case{Path("folder"), "tarvek-cli: read: to jest katalog, a nie plik: " + Path("folder") + "\n"},
                        Case{Path("brak/odczyt.TVK"), "tarvek-cli: read: brak katalogu " + Path("brak") +
                                                          " (plik " + Path("brak/odczyt.TVK") + ")\n"}}) {
    const RunResult refused = RunOn(device, {"read", c.output});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err, c.error);
  }
  // No session was opened, so both checks came before connecting.
  EXPECT_TRUE(device.sim->lines_starting("session").empty());

  const std::string trace = Path("trace.txt");
  ASSERT_EQ(RunOn(device, {"read", Path("odczyt.TVK"), "--trace", trace}).code, 0);
  ASSERT_EQ(RunOn(device, {"program", Packed(kConfiguration)}).code, 0);
  std::vector<fs::path> secrets = {Path("odczyt.TVK"), trace};
  for (const auto& entry : fs::directory_iterator(dir_ / "Kopie")) secrets.push_back(entry.path());
  // The read file, the trace and the single backup from program make three.
  ASSERT_EQ(secrets.size(), 3u);
  for (const fs::path& secret : secrets) {
    // All permission bits must equal 0600: owner read and write, nothing for others.
    EXPECT_EQ(fs::status(secret).permissions() & fs::perms::mask, fs::perms(0600)) << secret;
  }

  // The code file's trailing newline is accepted. A wrong code gives 1; a missing file is a usage
  // error, 2.
  WriteAll(dir_ / "kod.txt", "7C3A\n");
  EXPECT_EQ(RunOn(device, {"clock", "--code-file", Path("kod.txt")}).code, 0);
  WriteAll(dir_ / "kod.txt", "BBBB\n");
  EXPECT_EQ(RunOn(device, {"clock", "--code-file", Path("kod.txt")}).code, 1);
  const RunResult wrong = RunOn(device, {"info", "--code-file", Path("brak.txt")});
  EXPECT_EQ(wrong.code, 2);
  EXPECT_NE(wrong.err.find("--code-file: nie można odczytać kodu dostępu z pliku " + Path("brak.txt")),
            std::string::npos)
      << wrong.err;
  const RunResult help = Run({"info", "--help"}, {}, false);
  EXPECT_NE(help.out.find("inni użytkownicy komputera widzą go na liście procesów"), std::string::npos);
}

// The event list is written under a name of its own, never through a file a
// user may have (F.tmp), and into a FIFO as a stream.
TEST_F(DeviceCliTest, EventListReplacesOnlyItsOwnFileAndStreamsIntoAFifo) {
  Device device = Start(Link::Tcp, {"--events", "4"});
  // A user's file carrying the ".tmp" name must stay untouched.
  WriteAll(dir_ / "events.csv.tmp", "user data");
  ASSERT_EQ(RunOn(device, {"events", "--csv", Path("events.csv")}).code, 0);
  EXPECT_EQ(ReadAll(dir_ / "events.csv.tmp"), "user data");
  const std::string csv = ReadAll(dir_ / "events.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);

  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  std::string streamed;
  // The reader must open the FIFO while the program writes; the content has to equal the file
  // written just before.
  std::thread reader([&] { streamed = ReadAll(dir_ / "pipe"); });
  const RunResult piped = RunOn(device, {"events", "--csv", Path("pipe")});
  reader.join();
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(streamed, csv);
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
}


// On a terminal the access code can be typed without being shown.
TEST_F(DeviceCliTest, AskedCodeIsNotEchoed) {
  Device device = Start(Link::Tcp);
  std::vector<std::string> args = {"clock", "--ask-code", "--settings", Path("TARVEK.INI")};
  args.insert(args.end(), device.options.begin(), device.options.end());
  // The prompt is answered once it shows; the typed code must not appear on the screen.
  const TerminalRun run = RunOnTerminal(args, "Kod dostępu: ", "7C3A\n");
  EXPECT_EQ(run.code, 0) << run.screen;
  EXPECT_NE(run.screen.find("Kod dostępu: "), std::string::npos) << run.screen;
  EXPECT_EQ(run.screen.find("7C3A"), std::string::npos) << run.screen;
  // Without a terminal there is nobody to ask.
  const RunResult piped = test::RunCli({"clock", "--ask-code", "--settings", Path("TARVEK.INI")}, dir_, "/dev/null",
                                       "setsid");
  // setsid runs the program with no controlling terminal, so --ask-code has nobody to ask and ends
  // with code 2.
  EXPECT_EQ(piped.code, 2);
  EXPECT_NE(piped.err.find("--ask-code: brak terminala"), std::string::npos) << piped.err;
}

}  // namespace
}  // namespace tarvek
