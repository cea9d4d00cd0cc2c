// What the reaction code of an input line means: whether its reports go by
// GPRS, by CLIP call, by SMS.
#pragma once

namespace tarvek {

struct ReactionFlagSet {
  bool gprs = false;
  bool clip = false;
  bool sms = false;
  bool Any() const { return gprs || clip || sms; }
};

// Bits 3 and 4 are GPRS; bits 0-2 the CLIP/SMS kind (1 CLIP, 2 CLIP then SMS,
// 3 CLIP or else SMS, 4 SMS).
constexpr ReactionFlagSet ReactionFlags(int code) {
  const int kind = code & 7;
  return {(code & 0x18) != 0, kind >= 1 && kind <= 3, kind >= 2 && kind <= 4};
}

}  // namespace tarvek
