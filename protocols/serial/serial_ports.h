// Which device of this computer a serial port number reaches: the machine's
// serial devices in one stable order, and the environment override tests use.
#pragma once

#include <string>
#include <vector>

namespace tarvek::serialports {

// The serial devices present, in the order port numbers 1, 2, ... reach
// them: built-in ports (/dev/ttyS*, only those with hardware behind them),
// then USB adapters (/dev/ttyUSB*), then USB modems (/dev/ttyACM*), each
// group by its number. `sysfs` is the tty class folder, `dev` the device folder.
std::vector<std::string> list_serial_devices(const std::string& sysfs = "/sys/class/tty",
                                             const std::string& dev = "/dev");

// The device port `port` (1-based) reaches: TARVEK_SERIAL_DEVICE_<n> when
// set; else TARVEK_SERIAL_DEVICE_PATTERN with "{n}" replaced by n and "{i}"
// by n - 1; else the n-th listed device; else /dev/ttyS<n-1> (what a port
// without a listed device is called, so that the failure names it).
std::string serial_port_device(unsigned port);
// Nothing when port `port` reaches no listed device and no override names one.
bool serial_port_listed(unsigned port);

}  // namespace tarvek::serialports
