/*
 * Turns the device commands' arguments into connection options, fills gaps from a named profile in
 * the settings file, and expands the result into the list of transmitters to reach. ParseArguments
 * only records what was typed. ApplyProfile must run after it, because it fills only values the
 * command line left unset. ResolveTargets runs last and checks which options may be combined.
 * Numbers and comma lists go through ParseNumberList, which rejects a whole list if any item is
 * not a plain decimal within its range.
 */
#include "device/connection_options.h"

#include <charconv>

#include "settings/ini_file.h"
#include "settings/port_settings.h"

namespace tarvek::cli {

namespace {

// Network ports go up to the TCP/UDP maximum; serial port numbers have their own smaller limit.
constexpr int kMaxPort = 65535;
constexpr int kMaxSerialPort = 255;

// from_chars must consume the whole text, so "12x", " 12" and "" give nothing. A leading '+' is
// not accepted by from_chars either.
std::optional<int> ParseNumber(const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Always returns at least one part: "" gives one empty part, "a,,b" gives "a", "" and "b", and a
// trailing comma gives an empty last part.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Appends to whatever the vector already holds, so repeated options add up. On a bad list nothing
// is appended, and error names the option and the allowed range.
bool AppendNumbers(const std::string& option, const std::string& text, int low, int high, std::vector<int>& into,
                   std::string& error) {
  const auto numbers = ParseNumberList(text, low, high);
  if (!numbers) {
    error = option + ": \"" + text + "\" nie jest liczbą z zakresu " + std::to_string(low) + "-" +
            std::to_string(high);
    return false;
  }
  into.insert(into.end(), numbers->begin(), numbers->end());
  return true;
}

// For example, profile "office" is read from section "Connection office".
std::string ProfileSection(const std::string& name) { return "Connection " + name; }

}  // namespace

// Examples: "port 3" for serial, "host:5000" for a client, and the listening port for call-in.
std::string Target::Label() const {
  switch (kind) {
    case LinkKind::Serial:
      return "port " + std::to_string(port);
    case LinkKind::Client:
      return host + ":" + std::to_string(port);
    case LinkKind::CallIn:
      return "nasłuch :" + std::to_string(port);
  }
  // Reached only for a value outside the enumerators.
  return {};
}

// With range 1-10, "1,2,3" gives {1,2,3}, while "1,,3" or "1,11" gives nothing.
std::optional<std::vector<int>> ParseNumberList(const std::string& text, int low, int high) {
  std::vector<int> numbers;
  for (const std::string& part : SplitList(text)) {
    const auto number = ParseNumber(part, low, high);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<ParsedArguments> ParseArguments(const std::vector<std::string>& args,
                                              const std::set<std::string>& commandFlags,
                                              const std::set<std::string>& commandValues, std::string& error) {
  ParsedArguments parsed;
  ConnectionOptions& c = parsed.connection;
  // Anything not starting with '-' is positional, and so is an argument shorter than two
  // characters, which includes the lone "-".
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-' || arg == "-") {
      parsed.positional.push_back(arg);
      continue;
    }
    // Everything after "--" is positional, even when it looks like an option.
    if (arg == "--") {
      parsed.positional.insert(parsed.positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    if (arg == "-v" || arg == "--verbose") {
      c.verbose = true;
      continue;
    }
    if (arg == "--ask-code") {
      c.askCode = true;
      continue;
    }
    // Repeating the same transport is allowed; only mixing --tcp with --udp is refused.
    if (arg == "--tcp" || arg == "--udp") {
      if (c.tcp && *c.tcp != (arg == "--tcp")) {
        error = "--tcp i --udp wykluczają się";
        return std::nullopt;
      }
      c.tcp = arg == "--tcp";
      continue;
    }
    // Command flags are tested before the valued options, so a command flag never takes the next
    // argument as its value.
    if (commandFlags.count(arg) != 0) {
      parsed.flags.insert(arg);
      continue;
    }
    static const std::set<std::string> kValued = {"--library", "--host",    "--port",     "--call-in",
                                                  "--timeout", "--code",    "--profile",  "--trace",
                                                  "--settings", "--protocols", "--wait",  "--code-file"};
    // A valued option must be known either here or to the command. When a name is in both, the
    // command's set wins, because it is tested first below.
    if (kValued.count(arg) == 0 && commandValues.count(arg) == 0) {
      error = "nieznana opcja: " + arg;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = arg + ": brak wartości";
      return std::nullopt;
    }
    // The next argument is taken as the value even when it starts with '-', so "--code -x" sets
    // the code to "-x".
    const std::string& value = args[++i];
    if (commandValues.count(arg) != 0) {
      // Repeating a command's valued option keeps the last value; the same holds for the
      // single-valued connection options below.
      parsed.values[arg] = value;
    } else if (arg == "--library") {
      c.library = value;
    } else if (arg == "--host") {
      // Hosts add up across repeated --host options and comma lists. An empty item, from "a,,b" or
      // a trailing comma, is refused.
      for (const std::string& host : SplitList(value)) {
        if (host.empty()) {
          error = "--host: pusty adres";
          return std::nullopt;
        }
        c.hosts.push_back(host);
      }
    } else if (arg == "--port") {
      if (!AppendNumbers(arg, value, 1, kMaxPort, c.ports, error)) return std::nullopt;
    } else if (arg == "--call-in") {
      if (!AppendNumbers(arg, value, 1, kMaxPort, c.callInPorts, error)) return std::nullopt;
    } else if (arg == "--timeout") {
      // The timeout is limited to 1-255 seconds; --wait allows up to 86400 seconds.
      const auto seconds = ParseNumber(value, 1, 255);
      if (!seconds) {
        error = "--timeout: podaj liczbę sekund 1-255";
        return std::nullopt;
      }
      c.timeout = *seconds;
    } else if (arg == "--wait") {
      const auto seconds = ParseNumber(value, 1, 86400);
      if (!seconds) {
        error = "--wait: podaj liczbę sekund";
        return std::nullopt;
      }
      c.waitSeconds = *seconds;
    } else if (arg == "--code") {
      c.code = value;
    } else if (arg == "--code-file") {
      c.codeFile = value;
    } else if (arg == "--profile") {
      c.profile = value;
    } else if (arg == "--trace") {
      c.trace = value;
    } else if (arg == "--settings") {
      c.settingsFile = value;
    } else if (arg == "--protocols") {
      c.protocolsFolder = value;
    }
  }
  return parsed;
}

// Without --profile there is nothing to do.
bool ApplyProfile(const IniFile& settings, ConnectionOptions& options, std::string& error) {
  if (!options.profile) return true;
  const std::string section = ProfileSection(*options.profile);
  const auto read = [&](const char* key) { return settings.ReadString(section, key, ""); };
  const std::string library = read("Library");
  const std::string host = read("Host");
  const std::string port = read("Port");
  const std::string transport = read("Transport");
  const std::string callIn = read("CallIn");
  const std::string timeout = read("Timeout");
  // A section with none of Library, Host, Port or CallIn counts as missing; Transport or Timeout
  // alone is not enough.
  if (library.empty() && host.empty() && port.empty() && callIn.empty()) {
    error = "brak profilu połączenia \"" + *options.profile + "\" (sekcja [" + section + "] pliku " +
            settings.path() + ")";
    return false;
  }
  const std::string where = "profil " + *options.profile + ": ";
  if (!options.library && !library.empty()) options.library = library;
  // The profile's Host, Port and CallIn are taken together or not at all. Any --host, --port or
  // --call-in on the command line makes the profile's addresses and ports ignored, so the two
  // never mix.
  const bool connectionGiven = !options.hosts.empty() || !options.ports.empty() || !options.callInPorts.empty();
  if (!connectionGiven) {
    if (!host.empty()) options.hosts = SplitList(host);
    if (!port.empty() && !AppendNumbers(where + "Port", port, 1, kMaxPort, options.ports, error)) return false;
    if (!callIn.empty() && !AppendNumbers(where + "CallIn", callIn, 1, kMaxPort, options.callInPorts, error)) {
      return false;
    }
  }
  // Only these exact spellings are accepted, so for example "Tcp" is refused.
  if (!options.tcp && !transport.empty()) {
    if (transport == "TCP" || transport == "tcp") {
      options.tcp = true;
    } else if (transport == "UDP" || transport == "udp") {
      options.tcp = false;
    } else {
      error = where + "Transport: podaj TCP lub UDP";
      return false;
    }
  }
  if (!options.timeout && !timeout.empty()) {
    const auto seconds = ParseNumber(timeout, 1, 255);
    if (!seconds) {
      error = where + "Timeout: podaj liczbę sekund 1-255";
      return false;
    }
    options.timeout = *seconds;
  }
  return true;
}

// Call-in ports come first, then host addresses, then serial ports. Each branch returns, so one
// list never holds two kinds.
std::optional<std::vector<Target>> ResolveTargets(const ConnectionOptions& options, const IniFile& settings,
                                                  std::string& error) {
  std::vector<Target> targets;
  if (!options.callInPorts.empty()) {
    if (!options.hosts.empty() || !options.ports.empty()) {
      error = "--call-in nie łączy się z --host ani --port";
      return std::nullopt;
    }
    for (int port : options.callInPorts) targets.push_back({LinkKind::CallIn, {}, port});
    return targets;
  }
  if (!options.hosts.empty()) {
    if (options.ports.empty()) {
      error = "--host wymaga --port (port nadajnika)";
      return std::nullopt;
    }
    const std::size_t hosts = options.hosts.size();
    const std::size_t ports = options.ports.size();
    // Hosts and ports pair up by position, or a single one is reused for every item. Hosts a,b
    // with port 5000 give a:5000 and b:5000, and one host with ports 1,2 gives host:1 and host:2.
    // Two hosts with three ports are refused.
    if (hosts > 1 && ports > 1 && hosts != ports) {
      error = "podaj tyle samo adresów (--host) co portów (--port), albo jeden z nich";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < std::max(hosts, ports); ++i) {
      targets.push_back({LinkKind::Client, options.hosts[hosts == 1 ? 0 : i], options.ports[ports == 1 ? 0 : i]});
    }
    return targets;
  }
  // --tcp or --udp without any network target is refused rather than ignored.
  if (options.tcp) {
    error = "--tcp i --udp dotyczą połączeń sieciowych (--host lub --call-in)";
    return std::nullopt;
  }
  std::vector<int> ports = options.ports;
  // Without --port, the serial port saved from the last connection in the settings file is used.
  if (ports.empty()) ports.push_back(static_cast<int>(ReadPortSettings(settings).Port));
  for (int port : ports) {
    // --port accepts values up to 65535, so the serial range is checked here.
    if (port < 1 || port > kMaxSerialPort) {
      error = "numer portu szeregowego spoza zakresu 1-255: " + std::to_string(port);
      return std::nullopt;
    }
    targets.push_back({LinkKind::Serial, {}, port});
  }
  return targets;
}

}  // namespace tarvek::cli
