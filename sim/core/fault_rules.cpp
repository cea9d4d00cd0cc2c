// Parsing of fault rules and the ways an answer is spoiled.
#include "sim/core/fault_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "wire/codes.h"

namespace tarvek::sim {
namespace {

namespace op = wire::op;

// Each character goes through unsigned char, so std::tolower never sees a negative value from a
// non-ASCII byte.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Rejects empty text, signs, blanks, trailing characters, overflow and values above max. Hex
// digits may be either case and need no prefix, so "1b8" and "01B8" both give 0x1B8.
bool parse_unsigned(const std::string& text, int base, unsigned max, unsigned& out) {
  unsigned long value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end || value > max) return false;
  out = static_cast<unsigned>(value);
  return true;
}

std::optional<std::uint8_t> operation_code(const std::string& name) {
  struct Entry {
    const char* name;
    std::uint8_t code;
  };
  static constexpr Entry kOperations[] = {{"getver", op::kGetVer},     {"set", op::kSet},
                                          {"get", op::kGet},           {"settime", op::kSetTime},
                                          {"gettime", op::kGetTime},   {"getevcnt", op::kGetEvCnt},
                                          {"getevent", op::kGetEvent}};
  const std::string key = lower(name);
  for (const auto& e : kOperations) {
    if (key == e.name) return e.code;
  }
  return std::nullopt;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    // Adjacent separators give empty parts, and text without a separator gives a single part. For
    // example, "a::b" splits into "a", "" and "b".
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool parse_selector(const std::string& text, FaultRule& rule, std::string& error) {
  // The first '@' or '#' ends the operation name, so a selector carries either a target or a
  // count, not both. "Set#2@01B8" fails as a bad count.
  const auto at = text.find_first_of("@#");
  const std::string name = text.substr(0, at);
  // "any" leaves rule.op empty, which later makes '@', echo and unstored refuse the rule.
  if (lower(name) != "any") {
    rule.op = operation_code(name);
    if (!rule.op) {
      error = "unknown operation '" + name + "'";
      return false;
    }
  }
  if (at == std::string::npos) return true;
  const std::string value = text.substr(at + 1);
  unsigned number = 0;
  if (text[at] == '#') {
    // Zero is refused because nth = 0 already means every request.
    if (!parse_unsigned(value, 10, 0xFFFFFFFF, number) || number == 0) {
      error = "bad count '" + value + "' (1 or more)";
      return false;
    }
    rule.nth = number;
    return true;
  }
  if (rule.op == op::kSet || rule.op == op::kGet) {
    // Any hex digit string whose value fits in 16 bits is taken, so "1B8" also selects 0x01B8.
    if (!parse_unsigned(value, 16, 0xFFFF, number)) {
      error = "bad address '" + value + "' (hexadecimal)";
      return false;
    }
  } else if (rule.op == op::kGetEvent) {
    if (!parse_unsigned(value, 10, 0xFFFF, number)) {
      error = "bad event index '" + value + "' (decimal)";
      return false;
    }
  } else {
    error = "only Set, Get and GetEvent take @";
    return false;
  }
  rule.target = number;
  return true;
}

bool parse_action(const std::string& text, FaultRule& rule, std::string& error) {
  const auto eq = text.find('=');
  const std::string name = lower(text.substr(0, eq));
  const std::string value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
  const bool has_value = eq != std::string::npos;
  unsigned number = 0;
  // Each branch needs its value to be present or absent as shown. A repeated action overwrites the
  // earlier one, while different actions accumulate in the same rule.
  if (name == "fail" && has_value && parse_unsigned(value, 10, 255, number) && number != 0) {
    rule.fail_code = static_cast<std::uint8_t>(number);
  } else if (name == "drop" && !has_value) {
    rule.drop = true;
  } else if (name == "drop-answer" && !has_value) {
    rule.drop_answer = true;
  } else if (name == "close" && !has_value) {
    rule.close = true;
  } else if (name == "unstored" && !has_value) {
    rule.unstored = true;
  } else if (name == "delay" && has_value && parse_unsigned(value, 10, 600000, number)) {
    rule.delay_ms = number;
  } else if (name == "damage" && has_value && parse_damage_kind(value)) {
    rule.damage = parse_damage_kind(value);
  } else if (name == "short" && has_value && parse_unsigned(value, 10, 255, number) && number != 0) {
    rule.cut = number;
  } else if (name == "echo" && has_value && value.size() == 4 && parse_unsigned(value, 16, 0xFFFF, number)) {
    rule.echo = static_cast<std::uint16_t>(number);
  } else if (name == "stray" && has_value && parse_unsigned(value, 10, 1000, number) && number != 0) {
    rule.stray = number;
  } else {
    error = "bad action '" + text + "'";
    return false;
  }
  return true;
}

}  // namespace

std::optional<DamageKind> parse_damage_kind(const std::string& text) {
  const std::string key = lower(text);
  if (key == "check") return DamageKind::Check;
  if (key == "length") return DamageKind::Length;
  if (key == "magic") return DamageKind::Magic;
  if (key == "stray") return DamageKind::Stray;
  return std::nullopt;
}

std::optional<FaultRule> parse_fault_rule(const std::string& text, std::string& error) {
  FaultRule rule;
  rule.text = text;
  auto parts = split(text, ':');
  // With three parts, the last must be the repeat word. Without it, always stays false and the
  // rule fires once.
  if (parts.size() == 3) {
    const std::string repeat = lower(parts[2]);
    if (repeat != "always" && repeat != "once") {
      error = "'" + parts[2] + "' is neither always nor once";
      return std::nullopt;
    }
    rule.always = repeat == "always";
    parts.pop_back();
  }
  // One part, four or more parts, or empty actions are refused. An empty selector passes this
  // check and fails in parse_selector as an unknown operation.
  if (parts.size() != 2 || parts[1].empty()) {
    error = "a fault is SELECTOR:ACTIONS[:always|:once]";
    return std::nullopt;
  }
  if (!parse_selector(parts[0], rule, error)) return std::nullopt;
  for (const auto& action : split(parts[1], ',')) {
    if (!parse_action(action, rule, error)) return std::nullopt;
  }
  // These checks run only after every action is parsed. With op empty (any), both comparisons
  // hold, so such a rule is refused.
  if (rule.echo && rule.op != op::kSet && rule.op != op::kGet) {
    error = "echo applies to Set and Get only";
    return std::nullopt;
  }
  if (rule.unstored && rule.op != op::kSet) {
    error = "unstored applies to Set only";
    return std::nullopt;
  }
  return rule;
}

std::vector<std::uint8_t> stray_bytes(unsigned count) {
  static constexpr std::uint8_t kNoise[] = {0x00, 0x13, 0xFF, 0x5A, 0x37, 0x80, 0x0D, 0x0A};
  std::vector<std::uint8_t> bytes;
  // The table repeats, so a count of 10 gives its eight bytes and then the first two again.
  for (unsigned i = 0; i < count; ++i) bytes.push_back(kNoise[i % std::size(kNoise)]);
  return bytes;
}

void apply_damage(std::vector<std::uint8_t>& frame, DamageKind kind, unsigned stray_count) {
  // Frames shorter than a header plus a trailer are returned unchanged.
  if (frame.size() < wire::kHeaderSize + wire::kTrailerSize) return;
  switch (kind) {
    case DamageKind::Check:
      // The XOR mask is nonzero, so the last byte always ends up different from the value that was
      // sent.
      frame.back() ^= 0x5A;
      break;
    case DamageKind::Length: {
      // A length the receiver can believe: within the frame limit, but not
      // this frame's, so the frame either runs short of its check or waits
      // for bytes that never come.
      const unsigned length = (unsigned{frame[2]} << 8) | frame[3];
      // Bytes 2 and 3 hold the length big-endian. A length of 4 becomes 13, while a length within
      // 9 of kMaxPayload becomes 9 less instead.
      const unsigned wrong = length + 9 <= wire::kMaxPayload ? length + 9 : length - 9;
      frame[2] = static_cast<std::uint8_t>(wrong >> 8);
      frame[3] = static_cast<std::uint8_t>(wrong & 0xFF);
      break;
    }
    case DamageKind::Magic:
      frame[1] ^= 0xFF;
      break;
    case DamageKind::Stray: {
      const auto noise = stray_bytes(stray_count);
      frame.insert(frame.begin(), noise.begin(), noise.end());
      break;
    }
  }
}

std::optional<unsigned> request_target(std::uint8_t code, const std::vector<std::uint8_t>& payload) {
  if ((code == op::kSet || code == op::kGet || code == op::kGetEvent) && payload.size() >= 2) {
    // The first two payload bytes are read big-endian, so 0x01, 0xB8 gives 0x01B8. A shorter
    // payload or another code gives none.
    return (unsigned{payload[0]} << 8) | payload[1];
  }
  return std::nullopt;
}

}  // namespace tarvek::sim
