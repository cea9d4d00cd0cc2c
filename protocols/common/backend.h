// What each protocol library provides to the shared exports: its identity
// and how it opens, watches and closes its link.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "comm/protocol_contract.h"
#include "common/link.h"

namespace tarvek::protolib {

struct LibraryDescription {
  std::uint16_t protocol = 0;
  std::string name;  // Windows-1250 bytes
  std::uint16_t kind = 0;
  std::uint16_t order = 0;
  std::uint8_t flags = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual LibraryDescription description() const = 0;
  // -1 failed, 1 the transmitter is to call in, 0 connecting/connected.
  virtual std::int32_t open(const RConnectionParams& params) = 0;
  // Whether a link is up; may take an incoming call without blocking.
  virtual bool poll_connected() = 0;
  // The link of the open connection, or null.
  virtual Link* link() = 0;
  virtual void close() = 0;
  virtual std::chrono::milliseconds timeout() const = 0;
  // The result of a call made while no connection is open: 15, or why the
  // last open was refused.
  virtual int not_connected_result() const = 0;
  // The access code the connected transmitter claimed when it called in, if
  // any: a session with another code is refused without sending it, so
  // that a stranger never learns the code.
  virtual std::optional<std::array<std::uint8_t, 4>> peer_access_code() const { return std::nullopt; }
  virtual void peer_access_code_changed(const std::array<std::uint8_t, 4>&) {}

  // A transmitter that called in is on trial until a session with the
  // access code succeeds: a caller that fails the version read or the access
  // code is hung up on, and the wait for the next caller goes on.
  virtual bool caller_on_trial() const { return false; }
  virtual void caller_failed(const std::string& /*reason*/) {}
  virtual void caller_proved() {}
  // What happened to callers since the last call, one line each
  // ("address: what", Windows-1250); empty for libraries that take no calls.
  virtual std::string take_caller_notes() { return {}; }
};

// What every library shares: one I/O context, the link while one is open,
// and the time-out that applies to it.
class LinkBackend : public Backend {
 public:
  bool poll_connected() override { return link_ != nullptr; }
  Link* link() override { return link_.get(); }
  void close() override { link_.reset(); }
  std::chrono::milliseconds timeout() const override { return timeout_; }
  int not_connected_result() const override { return not_connected_result_; }

 protected:
  // Encryption was asked for: refuse the connection (the libraries have no
  // cipher yet, and the bytes must not go out in the clear instead).
  bool refuse_encryption(const RConnectionParams& params) {
    const bool asked = (params.Flags & TARVEK_CONNFLAG_ENCRYPT) != 0;
    not_connected_result_ = asked ? 17 : 15;
    return asked;
  }

  asio::io_context io_;
  std::unique_ptr<Link> link_;
  std::chrono::milliseconds timeout_{10000};
  int not_connected_result_ = 15;
};

// Defined once by each library.
Backend& library_backend();

// Time-out from bits 8-15 of the record's Flags, in seconds; 0 means 10 s.
std::chrono::milliseconds timeout_from_flags(std::uint32_t flags);
// The record's Address as text (length byte, at most 255 characters).
std::string address_text(const RConnectionParams& params);

}  // namespace tarvek::protolib
