/*
 * Converts event records to and from their eight-byte form. The bytes are laid out as code,
 * parameter, then year, month, day, hour, minute, second, and the moment is the last six of them.
 */
#include "events/event_record.h"

namespace tarvek {

TEventRec EventRecordFromBytes(std::span<const std::uint8_t, kEventRecordSize> bytes) {
  return TEventRec{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]};
}

std::array<std::uint8_t, kEventRecordSize> EventRecordBytes(const TEventRec& record) {
  return {record.Code,  record.Param, record.Year,   record.Month,
          record.Day,   record.Hour,  record.Minute, record.Second};
}

std::array<std::uint8_t, kEventMomentSize> EventMoment(const TEventRec& record) {
  return {record.Year, record.Month, record.Day, record.Hour, record.Minute, record.Second};
}

}  // namespace tarvek
