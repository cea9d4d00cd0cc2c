// The model's operations and communication constants as data: the seven
// rows of the operation table, the transmission profile with its map from
// operation slots to rows, and the device descriptor.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tarvek {

struct TCommOpRec {
  const char* Name;
  const char* ReqCode;   // two hexadecimal digits
  std::int32_t RespLen;  // expected response length in characters
  const char* RespCode;  // two hexadecimal digits
  std::int32_t Flag;     // kept as the table gives it; the program does not read it
  std::int32_t Reserved;
  const char* Description;  // the log line (UTF-8)
};

// Rows of the operation table.
enum OperationRow : int {
  kOpGetVer = 0,
  kOpSet = 1,
  kOpGet = 2,
  kOpSetTime = 3,
  kOpGetTime = 4,
  kOpGetEvCnt = 5,
  kOpGetEvent = 6,
};

inline constexpr std::array<TCommOpRec, 7> kOperations = {{
    {"GetVer", "07", 8, "08", 0, 0, "Odczyt wersji urządzenia"},
    {"Set", "00", 0, "02", 1, 0, "Zapis konfiguracji"},
    {"Get", "01", 0, "02", 1, 0, "Odczyt konfiguracji"},
    {"SetTime", "09", 12, "0B", 1, 0, "Ustawienie czasu"},
    {"GetTime", "0A", 12, "0B", 1, 0, "Odczyt czasu"},
    {"GetEvCnt", "03", 4, "04", 1, 0, "Odczyt liczby zdarzeń"},
    {"GetEvent", "05", 20, "06", 1, 0, "Odczyt zdarzenia"},
}};

// Operation slots: what a function asks for, mapped to a row by the profile.
enum OperationSlot : int {
  kSlotReadClock = 0,
  kSlotSetClock = 1,
  kSlotEventCount = 2,
  kSlotEvent = 3,
  kSlotReadMemory = 4,
  kSlotWriteMemory = 5,
  kSlotStatus = 6,
};

// Text of one 8-byte event record (with or without its date); set by the
// editor after each successful connection. The same type as the event
// model's describer, so that one is assigned to the other as it is.
using EventDescriberFn =
    std::function<std::string(std::span<const std::uint8_t, 8> record, bool withDate)>;

struct TTransmissionProfile {
  std::int32_t EventRecordSize = 8;
  std::int32_t EventsPerRequest = 1;
  std::int32_t MaxEvents = 2000;
  std::int32_t ChunkSize = 44;
  std::uint16_t AccessCodeAddress = 0x161C;
  std::uint16_t PostConnectAddress = 0;
  std::uint16_t PostConnectLength = 0;
  std::uint16_t ConfigFirst = 0;
  std::uint16_t ConfigLast = 0x161F;
  std::uint16_t Reserved = 0;
  EventDescriberFn EventDescriber;
  std::array<std::int32_t, 7> OpMap = {4, 3, 5, 6, 2, 1, -1};
};

// The profile of this model (the event describer is the only part that
// changes while the program runs).
TTransmissionProfile& TransmissionProfile();

// The row behind a slot; nothing when the model lacks the operation (a slot
// that maps to -1, or a slot number outside the map).
std::optional<int> MapOperation(int slot);
std::optional<int> MapOperation(const TTransmissionProfile& profile, int slot);

// The model's identity as the communication code uses it.
struct DeviceDescriptor {
  std::uint32_t Id;
  const char* Name;
  std::uint32_t Features;
  std::uint32_t LibraryMask;
};

enum DeviceFeature : std::uint32_t {
  kFeatureClock = 1u << 1,
  kFeatureEvents = 1u << 2,
  kFeatureNetworkAddress = 1u << 3,  // address and time-out come from the window
  kFeatureTransportChoice = 1u << 4, // TCP/UDP choice comes from the window
  kFeatureEncryptChoice = 1u << 5,   // encryption choice comes from the window
};

inline constexpr DeviceDescriptor kDevice = {45, "KT-512VM", 0x3E, 0xE0};
// The family every library of this product reports.
inline constexpr std::uint32_t kLibraryFamily = 4;

}  // namespace tarvek
