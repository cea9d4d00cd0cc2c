// The local communication library: the transmitter on a serial port, 8N1.
#include <asio.hpp>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "common/backend.h"
#include "common/stream_link.h"
#include "serial/port_access.h"
#include "serial/serial_ports.h"
#include "serial/serial_settings.h"

namespace tarvek::protolib {

namespace {

std::optional<unsigned long> env_number(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  char* end = nullptr;
  const unsigned long number = std::strtoul(value, &end, 10);
  if (end == value || *end != '\0' || number == 0) return std::nullopt;
  return number;
}

}  // namespace

std::string serial_device_path(unsigned port) { return serialports::serial_port_device(port); }

unsigned serial_baud_rate() {
  const auto baud = env_number("TARVEK_SERIAL_BAUD");
  return baud && *baud <= 4000000 ? static_cast<unsigned>(*baud) : 19200;
}

std::chrono::milliseconds serial_timeout() {
  const auto ms = env_number("TARVEK_SERIAL_TIMEOUT_MS");
  return std::chrono::milliseconds(ms && *ms <= 600000 ? static_cast<long>(*ms) : 5000);
}

namespace {

class SerialBackend final : public LinkBackend {
 public:
  LibraryDescription description() const override {
    // "Port szeregowy RS-232" in Windows-1250 (plain ASCII).
    return {0x20, "Port szeregowy RS-232", TARVEK_KIND_LOCAL, 30, 0};
  }

  std::int32_t open(const RConnectionParams& params) override {
    if (params.LocalPort == 0 || params.LocalPort > 255) return TARVEK_OPEN_FAILED;
    const std::string device = serial_device_path(params.LocalPort);
    // A port another program holds (its lock file in /run/lock) is left
    // alone; while we hold one, our own lock file says so.
    if (!lock_.acquire(device)) return TARVEK_OPEN_FAILED;
    asio::serial_port port(io_);
    std::error_code ec;
    port.open(device, ec);
    if (ec) {
      lock_.release();
      return TARVEK_OPEN_FAILED;
    }
    using asio::serial_port_base;
    port.set_option(serial_port_base::baud_rate(serial_baud_rate()), ec);
    port.set_option(serial_port_base::character_size(8), ec);
    port.set_option(serial_port_base::parity(serial_port_base::parity::none), ec);
    port.set_option(serial_port_base::stop_bits(serial_port_base::stop_bits::one), ec);
    port.set_option(serial_port_base::flow_control(serial_port_base::flow_control::none), ec);
    timeout_ = serial_timeout();
    // Inside a frame the bytes follow each other; a pause of a few
    // characters longer than a scheduling hiccup means the rest is lost.
    const auto byte_time = std::chrono::microseconds(10'000'000LL / serial_baud_rate());
    const auto stall = std::chrono::milliseconds(200) +
                       std::chrono::duration_cast<std::chrono::milliseconds>(4 * byte_time);
    link_ = std::make_unique<StreamLink<asio::serial_port>>(io_, std::move(port), stall, true);
    return 0;
  }

  void close() override {
    LinkBackend::close();
    lock_.release();
  }

 private:
  serialports::PortLock lock_;
};

}  // namespace

Backend& library_backend() {
  static SerialBackend backend;
  return backend;
}

}  // namespace tarvek::protolib
