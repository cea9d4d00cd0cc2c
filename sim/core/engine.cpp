// Session counting and fault injection.
#include "sim/core/engine.h"

#include "wire/codes.h"

namespace tarvek::sim {

std::vector<std::uint8_t> Engine::encode(const wire::Frame& frame) {
  auto bytes = wire::encode_frame(frame);
  ++frames_sent_;
  if (faults_.corrupt_every != 0 && frames_sent_ % faults_.corrupt_every == 0) {
    bytes.back() ^= 0x5A;  // the check no longer matches
  }
  return bytes;
}

std::vector<std::uint8_t> Engine::hello_frame() {
  wire::Frame hello;
  hello.code = wire::op::kHello;
  hello.payload = {0, 0, 0, static_cast<std::uint8_t>(wire::kDeviceId)};
  return wire::encode_frame(hello);
}

std::optional<Reply> Engine::on_event(const wire::ParseEvent& event, LinkState& link, std::string_view transport) {
  Reply reply;
  if (event.kind == wire::ParseEvent::Kind::BadCheck) {
    wire::Frame reject;
    reject.seq = event.frame.seq;
    reject.code = wire::op::kReject;
    reject.status = wire::result::kVerifyError;
    reply.bytes = encode(reject);
    if (log_ != nullptr) *log_ << "reject " << transport << " damaged frame" << std::endl;
    return reply;
  }
  const auto& request = event.frame;
  if (request.code == wire::op::kHello) return std::nullopt;

  const std::uint64_t session = ++sessions_;
  ++link.sessions;
  wire::Frame answer;
  std::string summary;
  if (faults_.fail_session != 0 && session == faults_.fail_session) {
    answer.seq = request.seq;
    answer.code = Device::answer_code(request.code);
    answer.status = faults_.fail_code;
    summary = std::string(Device::operation_name(request.code)) + " (forced failure)";
  } else {
    answer = device_.handle(request, &summary);
  }
  if (faults_.delay_ms != 0 && (faults_.delay_session == 0 || faults_.delay_session == session)) {
    reply.delay = std::chrono::milliseconds(faults_.delay_ms);
  }
  reply.drop_after = faults_.drop_after != 0 && link.sessions >= faults_.drop_after;
  reply.bytes = encode(answer);
  if (log_ != nullptr) {
    *log_ << "session " << session << ' ' << transport << ' ' << summary << " -> " << int{answer.status}
          << (reply.drop_after ? " (dropping link)" : "") << std::endl;
  }
  return reply;
}

}  // namespace tarvek::sim
