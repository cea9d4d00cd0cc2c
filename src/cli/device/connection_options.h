// The options of the device commands: which transmitter(s) and how to reach
// them, as the connection wizard asks it (library, serial port or network
// address and transport, call-in port, access code), or a named profile of
// the settings file; plus the trace file and -v.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvek {
class IniFile;
}

namespace tarvek::cli {

enum class LinkKind { Serial, Client, CallIn };

struct ConnectionOptions {
  std::optional<std::string> library;
  std::vector<std::string> hosts;
  std::vector<int> ports;
  std::vector<int> callInPorts;
  std::optional<bool> tcp;  // --tcp / --udp
  std::optional<int> timeout;
  std::optional<std::string> code;
  std::optional<std::string> codeFile;  // the code's first line
  bool askCode = false;                 // asked on the terminal, not shown
  std::optional<std::string> profile;
  std::optional<std::string> trace;
  std::optional<std::string> settingsFile;
  std::optional<std::string> protocolsFolder;
  std::optional<int> waitSeconds;
  bool verbose = false;
};

// One transmitter to reach.
struct Target {
  LinkKind kind = LinkKind::Serial;
  std::string host;
  int port = 0;  // serial port number, transmitter's port, or this computer's port for call-in
  std::string Label() const;
};

struct ParsedArguments {
  ConnectionOptions connection;
  std::vector<std::string> positional;
  std::set<std::string> flags;                // command flags given, e.g. "--set"
  std::map<std::string, std::string> values;  // command options with a value, e.g. "--last"
};

// Splits the arguments; `commandFlags` and `commandValues` are the
// command's own options. Nothing, with the reason in `error`, for an
// unknown option, a missing or malformed value.
std::optional<ParsedArguments> ParseArguments(const std::vector<std::string>& args,
                                              const std::set<std::string>& commandFlags,
                                              const std::set<std::string>& commandValues, std::string& error);

// Completes the options from the profile named by --profile (section
// "Connection NAME": Library, Host, Port, Transport, CallIn, Timeout); the
// command line wins. False with the reason when the profile is missing or
// holds a value that is no number.
bool ApplyProfile(const IniFile& settings, ConnectionOptions& options, std::string& error);

// The transmitters the options name, in order. With no connection option at
// all, the serial port of the last connection ([Port] Port). Nothing, with
// the reason, when the options contradict each other.
std::optional<std::vector<Target>> ResolveTargets(const ConnectionOptions& options, const IniFile& settings,
                                                  std::string& error);

// "1,2,3" or "5000" into numbers within [low, high].
std::optional<std::vector<int>> ParseNumberList(const std::string& text, int low, int high);

}  // namespace tarvek::cli
