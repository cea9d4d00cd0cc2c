// Session counting, repeats, fault rules and damage.
#include "sim/core/engine.h"

#include <algorithm>

#include <cstdio>
#include <string>

#include "wire/codes.h"

namespace tarvek::sim {
namespace {

// A resend must match in sequence number, code, access code and payload; any difference makes it a
// new session.
bool same_request(const wire::Frame& a, const wire::Frame& b) {
  return a.seq == b.seq && a.code == b.code && a.access == b.access && a.payload == b.payload;
}

bool rule_hits(const FaultRule& rule, const wire::Frame& request, std::uint64_t session, unsigned op_count) {
  // A rule without op or target matches any request.
  if (rule.op && *rule.op != request.code) return false;
  if (rule.target && request_target(request.code, request.payload) != rule.target) return false;
  // When op is set, nth counts that operation's requests; otherwise it counts sessions. For
  // example, op Get with nth 3 hits the third Get in whatever session it falls.
  if (rule.nth != 0 && rule.nth != (rule.op ? std::uint64_t{op_count} : session)) return false;
  return true;
}

const char* damage_name(DamageKind kind) {
  switch (kind) {
    case DamageKind::Check: return "check";
    case DamageKind::Length: return "length";
    case DamageKind::Magic: return "magic";
    case DamageKind::Stray: return "stray";
  }
  return "?";
}

}  // namespace

Engine::Engine(Device& device, FaultOptions faults, std::ostream* session_log)
    : device_(device), faults_(std::move(faults)), log_(session_log), random_(faults_.seed) {
  // The older session-number switches are rules like any other.
  if (faults_.fail_session != 0 && faults_.fail_code != 0) {
    FaultRule rule;
    rule.nth = faults_.fail_session;
    rule.fail_code = faults_.fail_code;
    rule.text = "--fail-session";
    faults_.rules.push_back(rule);
  }
  // When delay_session is 0, nth 0 matches every session and always keeps the rule from being
  // erased, so every answer is delayed.
  if (faults_.delay_ms != 0) {
    FaultRule rule;
    rule.nth = faults_.delay_session;
    rule.always = faults_.delay_session == 0;
    rule.delay_ms = faults_.delay_ms;
    rule.text = "--delay-ms";
    faults_.rules.push_back(rule);
  }
}

void Engine::set_damage_every(unsigned every, DamageKind kind) {
  faults_.corrupt_every = every;
  faults_.corrupt_kind = kind;
  // Restarting the count makes the every-th frame from now the next one damaged.
  frames_sent_ = 0;
}

void Engine::set_udp_loss(unsigned one_in) { faults_.udp_loss = one_in; }

bool Engine::lose_datagram() {
  if (faults_.udp_loss == 0) return false;
  // Draws uniformly from 1..udp_loss, so udp_loss 4 loses about a quarter of datagrams. The seeded
  // generator repeats the same sequence on each run.
  return std::uniform_int_distribution<unsigned>(1, faults_.udp_loss)(random_) == 1;
}

std::vector<std::uint8_t> Engine::encode(const wire::Frame& frame, std::optional<DamageKind> damage) {
  auto bytes = wire::encode_frame(frame);
  ++frames_sent_;
  // Damage from a rule takes precedence. The periodic count still advances for every frame,
  // rejects included.
  if (!damage && faults_.corrupt_every != 0 && frames_sent_ % faults_.corrupt_every == 0) {
    damage = faults_.corrupt_kind;
  }
  if (damage) apply_damage(bytes, *damage);
  return bytes;
}

std::vector<std::uint8_t> Engine::hello_frame() {
  // The device identifier, and the access code the computer must already
  // know before it sends its own.
  wire::Frame hello;
  hello.code = wire::op::kHello;
  const auto id = device_.identity().id;
  hello.payload = {static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
                   static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
  hello.access = device_.memory().access_code();
  // Encoded directly rather than through encode, so a hello is never damaged and does not advance
  // frames_sent_.
  return wire::encode_frame(hello);
}

// All matching rules combine: flags are OR-ed, and delay, stray and cut add up. For fail code,
// damage and echo, the last matching rule wins. A rule without always is erased at its first hit,
// so it fires once.
Engine::Effect Engine::effect_for(const wire::Frame& request, std::uint64_t session, unsigned op_count) {
  Effect e;
  for (auto it = faults_.rules.begin(); it != faults_.rules.end();) {
    if (!rule_hits(*it, request, session, op_count)) {
      ++it;
      continue;
    }
    const FaultRule& r = *it;
    if (r.fail_code) e.fail_code = r.fail_code;
    e.drop |= r.drop;
    e.drop_answer |= r.drop_answer;
    e.close |= r.close;
    e.unstored |= r.unstored;
    e.delay_ms += r.delay_ms;
    if (r.damage) e.damage = r.damage;
    e.stray += r.stray;
    e.cut += r.cut;
    if (r.echo) e.echo = r.echo;
    e.notes.append(" [").append(r.text).append("]");
    // erase returns the next iterator, so the loop stays valid after a removal.
    it = r.always ? it + 1 : faults_.rules.erase(it);
  }
  return e;
}

std::optional<Reply> Engine::on_event(const wire::ParseEvent& event, LinkState& link, std::string_view transport) {
  Reply reply;
  // A damaged frame gets a verify-error reject and neither counts as a session nor changes
  // link.last.
  if (event.kind == wire::ParseEvent::Kind::BadCheck) {
    wire::Frame reject;
    reject.seq = event.frame.seq;
    reject.code = wire::op::kReject;
    reject.status = wire::result::kVerifyError;
    reply.bytes = encode(reject, std::nullopt);
    if (log_ != nullptr) *log_ << "reject " << transport << " damaged frame" << std::endl;
    return reply;
  }
  const auto& request = event.frame;
  // A hello from the other side gets no reply.
  if (request.code == wire::op::kHello) return std::nullopt;

  // A repeat keeps its first session number and op count, so nth rules are checked against the
  // same numbers again; a one-shot rule already erased does not fire twice.
  const bool repeat = link.last && same_request(link.last->request, request);
  if (!repeat) {
    LastExchange last;
    last.request = request;
    last.session = ++sessions_;
    last.op_count = ++op_counts_[request.code];
    link.last = std::move(last);
    ++link.sessions;
  }
  LastExchange& exchange = *link.last;
  const Effect effect = effect_for(request, exchange.session, exchange.op_count);

  std::string summary = Device::operation_name(request.code);
  if (const auto target = request_target(request.code, request.payload)) {
    char text[8];
    // Event indices print in decimal and addresses as four hex digits.
    std::snprintf(text, sizeof text, request.code == wire::op::kGetEvent ? " %u" : " %04X", *target);
    summary += text;
  }
  auto log = [&](const std::string& outcome) {
    if (log_ == nullptr) return;
    *log_ << (repeat ? "repeat " : "session ") << exchange.session << ' ' << transport << ' ' << summary << " -> "
          << outcome << effect.notes << std::endl;
  };

  // Close and drop are checked before the device is called, so the request does no work, though a
  // new one has still used up a session number.
  if (effect.close) {
    reply.close_now = true;
    log("closing link");
    return reply;
  }
  if (effect.drop) {
    log("request lost");
    return reply;
  }
  const auto now = std::chrono::steady_clock::now();
  // A resend that arrives before the delayed answer is due gets nothing, since the first answer is
  // still to come.
  if (repeat && exchange.answer && now < exchange.answer_due && !effect.fail_code) {
    // The answer is still on its way (a slow session): a resend gets it too.
    log("answer pending");
    return reply;
  }
  wire::Frame answer;
  // A forced failure answers with the operation's answer code and the status only, without calling
  // the device.
  if (effect.fail_code) {
    answer.seq = request.seq;
    answer.code = Device::answer_code(request.code);
    answer.status = *effect.fail_code;
  } else if (repeat && exchange.answer) {
    // A repeat replays the stored answer, so a Set is not written twice.
    answer = *exchange.answer;
  } else {
    // The unspoilt answer is remembered; store is false only under an unstored rule.
    answer = device_.handle(request, &summary, !effect.unstored);
    exchange.answer = answer;
  }
  if (answer.status == 0 && (effect.cut != 0 || effect.echo)) {
    // Spoilt on the copy that goes out: a resend of the request gets the
    // same wrong answer, as from a faulty device.
    answer.payload.resize(answer.payload.size() - std::min<std::size_t>(effect.cut, answer.payload.size()));
    // echo overwrites the first two payload bytes, which is where Get and GetEvent answers repeat
    // their address or index.
    if (effect.echo && answer.payload.size() >= 2) {
      answer.payload[0] = static_cast<std::uint8_t>(*effect.echo >> 8);
      answer.payload[1] = static_cast<std::uint8_t>(*effect.echo & 0xFF);
    }
  }
  if (effect.drop_answer) {
    log(std::to_string(answer.status) + " (answer lost)");
    return reply;
  }
  reply.delay = std::chrono::milliseconds(effect.delay_ms);
  // Recorded so that a resend within the delay is treated as pending.
  exchange.answer_due = now + reply.delay;
  reply.lead = stray_bytes(effect.stray);
  reply.bytes = encode(answer, effect.damage);
  // link.sessions counts new requests on this link, so drop_after 3 closes it once the third
  // session's answer is out.
  reply.drop_after = faults_.drop_after != 0 && link.sessions >= faults_.drop_after;
  std::string outcome = std::to_string(answer.status);
  if (effect.unstored) outcome += " (not stored)";
  if (effect.damage) outcome += std::string(" (damaged: ") + damage_name(*effect.damage) + ")";
  if (reply.drop_after) outcome += " (dropping link)";
  log(outcome);
  return reply;
}

}  // namespace tarvek::sim
