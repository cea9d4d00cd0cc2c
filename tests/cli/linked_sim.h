// kt512-sim started on one of the three links, with the tarvek-cli options
// (and environment) that reach it, for the end-to-end command tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "sim_process.h"

namespace tarvek::test {

enum class Link { Tcp, Udp, Pty };

inline std::string LinkName(Link link) { return link == Link::Tcp ? "Tcp" : link == Link::Udp ? "Udp" : "Pty"; }

struct LinkedSim {
  std::unique_ptr<SimProcess> sim;
  std::vector<std::string> options;  // --host/--port/--tcp|--udp, or --port N for the pty
  std::string environment;           // VAR=value ... before the command

  RunResult Run(std::vector<std::string> args, const std::filesystem::path& folder) const {
    args.insert(args.end(), options.begin(), options.end());
    return RunCli(args, folder, "/dev/null", environment);
  }
};

// `config` decides memory and faults; the link decides the transport. The
// pty is linked at `folder`/ttyKT and reached as serial port 9.
inline LinkedSim StartOn(Link link, SimConfig config, const std::filesystem::path& folder) {
  constexpr int kSerialPort = 9;
  LinkedSim linked;
  config.tcp = link == Link::Tcp;
  config.udp = link == Link::Udp;
  if (link == Link::Pty) {
    config.pty_link = (folder / "ttyKT").string();
    linked.options = {"--port", std::to_string(kSerialPort)};
    linked.environment = "TARVEK_SERIAL_DEVICE_" + std::to_string(kSerialPort) + "=" + Quote(config.pty_link) +
                         " TARVEK_SERIAL_TIMEOUT_MS=3000";
  }
  linked.sim = std::make_unique<SimProcess>(config);
  if (link == Link::Tcp) linked.options = {"--host", "127.0.0.1", "--port", std::to_string(linked.sim->tcp_port()), "--tcp"};
  if (link == Link::Udp) linked.options = {"--host", "127.0.0.1", "--port", std::to_string(linked.sim->udp_port()), "--udp"};
  return linked;
}

}  // namespace tarvek::test
