/*
 * Reads the event log. ReadEvents gets the device's event count and splits min(count, requested)
 * into requests of EventsPerRequest events, running one GetEvent operation per request through the
 * session. Each answer's records become described rows, and the stations they name are marked in
 * an array shared across requests. After the requests, ReadStationNumbers reads each marked
 * station's parameter from device memory and decodes it, and the phone numbers are appended to the
 * rows. Answers arrive as hex texts that AnswerBytes turns into bytes.
 */
#include "comm/event_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "comm/device_sequences.h"
#include "comm/operation_table.h"
#include "config/image_codec.h"
#include "config/parameter_map.h"
#include "config/value_list.h"
#include "events/event_text.h"
#include "events/model_limits.h"
#include "text/hex.h"

namespace tarvek {

namespace {

// The answers carry at most this many bytes.
constexpr std::size_t kAnswerLimit = 16384;
// Hex digits of the answer head in front of the memory bytes of a Get.
constexpr std::size_t kMemoryAnswerHead = 4;

// Gives the low `digits` hex digits of value in upper case, padded with zeros; higher digits are
// dropped, so 300 gives "012C" with four digits and "2C" with two.
std::string HexNumber(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return text;
}

// Pairs of hex digits; a pair that is no hex number counts as 0.
std::vector<std::uint8_t> AnswerBytes(const std::string& text) {
  // An odd trailing digit is dropped, and no more than kAnswerLimit bytes are kept, however long
  // the text is.
  const std::size_t count = std::min(text.size() / 2, kAnswerLimit);
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int high = HexDigitValue(text[2 * i]);
    const int low = HexDigitValue(text[2 * i + 1]);
    bytes[i] = (high < 0 || low < 0) ? 0 : static_cast<std::uint8_t>(high * 16 + low);
  }
  return bytes;
}

// Events are dated when the device has a clock.
bool DeviceKeepsTime() { return (kDevice.Features & kFeatureClock) != 0; }

struct EventRequests {
  int total = 0;      // events to read
  int perRequest = 1;
  bool blockMode() const { return perRequest > 1; }
  // Rounds up: 10 events at 4 per request need (10 + 3) / 4 = 3 requests, and the last one asks
  // for min(10 - 8, 4) = 2.
  int requestCount() const { return (total + perRequest - 1) / perRequest; }
};

// One GetEvent session: the records of its answer appended as rows.
// False when the session failed or was interrupted.
bool ReadEventRequest(TransmissionSession& session, int row, const EventRequests& plan, int request,
                      std::vector<EventRow>& rows, std::array<bool, kModelStations>& marked) {
  const TTransmissionProfile& profile = TransmissionProfile();
  const int start = request * plan.perRequest;
  const int asked = std::min(plan.total - start, plan.perRequest);
  // The request data is the first event's index as four hex digits, followed in block mode by the
  // number asked for as two digits; request 2 of the plan above sends "0008" then "02".
  std::string data = HexNumber(static_cast<unsigned>(start) & 0xFFFF, 4);
  if (plan.blockMode()) data += HexNumber(static_cast<unsigned>(asked) & 0xFF, 2);
  const int recordSize = profile.EventRecordSize;
  // The expected answer length is counted in hex digits: two per record byte, four for the head,
  // and two more for the count byte in block mode.
  const int expected = asked * recordSize * 2 + 4 + (plan.blockMode() ? 2 : 0);

  std::string answer;
  if (!session.RunOperation(row, session.AccessCode(), data, expected, &answer)) return false;

  const std::vector<std::uint8_t> bytes = AnswerBytes(answer);
  // Records start after two head bytes, or after three in block mode, where byte 2 gives the
  // number of records in the answer; outside block mode exactly one record is read.
  const std::size_t head = plan.blockMode() ? 3 : 2;
  std::size_t records = 1;
  if (plan.blockMode()) records = bytes.size() > 2 ? bytes[2] : 0;
  for (std::size_t j = 0; j < records; ++j) {
    const std::size_t at = head + static_cast<std::size_t>(recordSize) * j;
    // A short answer is not read beyond its end.
    if (recordSize < static_cast<int>(kEventRecordSize) || at + kEventRecordSize > bytes.size()) break;
    const std::span<const std::uint8_t, kEventRecordSize> record(bytes.data() + at, kEventRecordSize);
    const TEventRec fields = EventRecordFromBytes(record);
    const int station = EventStationIndex(fields);
    // Only station indexes from 0 to kModelStations - 1 are marked for the number read-back.
    if (station >= 0 && station < kModelStations) marked[static_cast<std::size_t>(station)] = true;
    rows.push_back(MakeEventRow(profile.EventDescriber(record, DeviceKeepsTime()), station));
    rows.back().Record = fields;
  }
  return true;
}

// Station parameter names are 1-based, so index 0 is "edStacja1".
std::string StationName(int number) { return "edStacja" + std::to_string(number); }

// Reads the marked stations' numbers from the device memory, one Get per
// station, and decodes them as the configuration read-back does.
ValueList ReadStationNumbers(TransmissionSession& session, int row,
                             const std::array<bool, kModelStations>& marked) {
  ValueList numbers;
  const int total = static_cast<int>(std::count(marked.begin(), marked.end(), true));
  // With no station marked, no memory is read and no progress is shown.
  if (total == 0) return numbers;
  session.Host().ShowProgress(0, total);
  int counter = 0;
  auto image = std::make_unique<ImageBuffer>();
  for (int index = 0; index < kModelStations; ++index) {
    if (!marked[static_cast<std::size_t>(index)]) continue;
    const TDataRec* parameter = FindParameterByName(StationName(index + 1));
    // A station whose parameter is unknown, empty or larger than one chunk is skipped, but it is
    // still counted in the progress.
    if (parameter != nullptr && parameter->Size >= 1 &&
        parameter->Size <= TransmissionProfile().ChunkSize) {
      const std::string data = HexNumber(parameter->Address, 4) + HexNumber(parameter->Size, 2);
      std::string answer;
      if (session.RunOperation(row, session.AccessCode(), data, parameter->Size * 2 + 4, &answer) &&
          answer.size() >= kMemoryAnswerHead) {
        const std::vector<std::uint8_t> bytes = AnswerBytes(answer.substr(kMemoryAnswerHead));
        // The image is zeroed for each station, so DecodeParameter sees only this station's bytes;
        // the copy stops at the end of the image buffer.
        image->fill(0);
        const std::size_t room = kImageBufferSize - parameter->Address;
        std::copy_n(bytes.begin(), std::min(bytes.size(), room), image->begin() + parameter->Address);
        DecodeParameter(*image, numbers, *parameter);
      }
    }
    // Progress advances whether or not the station's number was read.
    session.AdvanceProgress(counter, 1, total);
  }
  return numbers;
}

}  // namespace

EventReadResult ReadEvents(TransmissionSession& session, int requested, std::vector<EventRow>& rows) {
  const TTransmissionProfile& profile = TransmissionProfile();
  // The describer is installed by InstallModelEventDescriber.
  if (!profile.EventDescriber) return EventReadResult::NoDescriber;
  const auto eventRow = MapOperation(kSlotEvent);
  const auto memoryRow = MapOperation(kSlotReadMemory);
  // Both operations must be mapped before anything is sent to the device.
  if (!eventRow || !memoryRow) return EventReadResult::NotOffered;
  int count = 0;
  if (!ReadEventCount(session, count)) return EventReadResult::NotConnected;

  EventRequests plan;
  // A count of 500 with 100 requested gives 100 events; a negative count gives 0 events and
  // therefore no requests.
  plan.total = std::clamp(std::min(count, requested), 0, 0xFFFF);  // a 16-bit count
  plan.perRequest = std::max(1, profile.EventsPerRequest);
  // The connection is checked again after reading the count.
  if (!session.IsConnected()) return EventReadResult::NotConnected;

  // Rows are emptied only after every early return, so those results leave the caller's rows
  // untouched.
  rows.clear();
  std::array<bool, kModelStations> marked{};
  const int requests = plan.requestCount();
  session.Host().ShowProgress(0, requests);
  int counter = 0;
  for (int request = 0; request < requests; ++request) {
    // A failed request stops the loop, but the rows read so far are kept and still get their
    // numbers.
    if (!ReadEventRequest(session, *eventRow, plan, request, rows, marked)) break;
    session.AdvanceProgress(counter, 1, requests);
  }

  const ValueList numbers = ReadStationNumbers(session, *memoryRow, marked);
  for (EventRow& row : rows) {
    if (row.NumIdx >= 0) AppendPhoneNumber(row, numbers.ReadText(StationName(row.NumIdx + 1)));
  }
  // Read is returned even when the requests stopped early.
  return EventReadResult::Read;
}

void InstallModelEventDescriber() { TransmissionProfile().EventDescriber = ModelEventDescriber(); }

}  // namespace tarvek
