/*
 * Tests the session pieces that run without a library or a device: the operation table and the
 * mapping from operation slots to its rows, log rows cut by character count, device time texts and
 * dates, the event count, the access-code retry delays, and which protocols a list of libraries
 * offers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "comm/access_code_backoff.h"
#include "comm/device_time.h"
#include "comm/library_list.h"
#include "comm/log_text.h"
#include "comm/operation_table.h"

namespace tarvek {
namespace {

TEST(OperationTable, RowsAndSlotMap) {
  // The whole table, field by field, as the transmitter's documentation gives it.
  struct Row {
    std::string name, request;
    std::int32_t length;
    std::string response;
    std::int32_t flag, reserved;
    std::string description;
    bool operator==(const Row&) const = default;
  };
  const std::vector<Row> expected = {
      {"GetVer", "07", 8, "08", 0, 0, "Odczyt wersji urządzenia"},
      {"Set", "00", 0, "02", 1, 0, "Zapis konfiguracji"},
      {"Get", "01", 0, "02", 1, 0, "Odczyt konfiguracji"},
      {"SetTime", "09", 12, "0B", 1, 0, "Ustawienie czasu"},
      {"GetTime", "0A", 12, "0B", 1, 0, "Odczyt czasu"},
      {"GetEvCnt", "03", 4, "04", 1, 0, "Odczyt liczby zdarzeń"},
      {"GetEvent", "05", 20, "06", 1, 0, "Odczyt zdarzenia"},
  };
  // Each table row is copied into Row, so the defaulted comparison checks every field at once and
  // a mismatch reports its row index.
  std::vector<Row> table;
  for (const TCommOpRec& r : kOperations) {
    table.push_back({r.Name, r.ReqCode, r.RespLen, r.RespCode, r.Flag, r.Reserved, r.Description});
  }
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_TRUE(table[i] == expected[i]) << "row " << i;
  // The row names the code uses point at their rows.
  const std::pair<OperationRow, const char*> rows[] = {
      {kOpGetVer, "GetVer"},   {kOpSet, "Set"},           {kOpGet, "Get"},          {kOpSetTime, "SetTime"},
      {kOpGetTime, "GetTime"}, {kOpGetEvCnt, "GetEvCnt"}, {kOpGetEvent, "GetEvent"}};
  for (const auto& [row, name] : rows) EXPECT_STREQ(kOperations[row].Name, name);

  // Slots 0 to 5 reach the rows in an order unlike the table's own, and the version row has no
  // slot. Slots 6, 7 and -1 map to nothing.
  const std::pair<int, std::optional<int>> slots[] = {
      {0, kOpGetTime}, {1, kOpSetTime}, {2, kOpGetEvCnt}, {3, kOpGetEvent}, {4, kOpGet},
      {5, kOpSet},     {6, std::nullopt}, {7, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [slot, row] : slots) EXPECT_EQ(MapOperation(slot), row) << slot;
  EXPECT_EQ(TransmissionProfile().ChunkSize, 44);
  EXPECT_EQ(TransmissionProfile().ConfigLast, 0x161F);
}

TEST(LogText, RowsAreCutToOneHundredCharacters) {
  // The limit is exactly 100 characters: 150 are cut to 100, and 100 stay as they are.
  EXPECT_EQ(CutToCharacters(std::string(150, 'x')), std::string(100, 'x'));
  EXPECT_EQ(CutToCharacters(std::string(100, 'x')), std::string(100, 'x'));
  // Polish letters count as one character each, never split.
  std::string polish;
  for (int i = 0; i < 60; ++i) polish += "ł";
  // One ASCII letter followed by 120 two-byte letters. The cut keeps the first 100 characters,
  // which is 1 + 99 × 2 = 199 bytes, and never splits a letter.
  polish = "a" + polish + polish;
  const std::string cut = CutToCharacters(polish);
  EXPECT_EQ(cut.size(), 1u + 99u * 2u);
  // The second argument sets a different limit, counted in characters.
  EXPECT_EQ(CutToCharacters("żółw", 2), "żó");
}

TEST(DeviceTime, TimeTextsAndDates) {
  // The text holds two digits each for year, month, day, hour, minute and second, with the year
  // counted from 2000: 24 gives 2024.
  const auto leap = ParseTimeText("240229235959");
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->Year, 2024);
  EXPECT_EQ(leap->Month, 2);
  EXPECT_EQ(leap->Day, 29);
  EXPECT_EQ(leap->Second, 59);
  // 2024 and 2000 are leap years and 2023 is not. Month 13 and 31 April do not exist.
  EXPECT_TRUE(IsExistingDate(2024, 2, 29));
  EXPECT_FALSE(IsExistingDate(2024, 2, 30));
  EXPECT_FALSE(IsExistingDate(2023, 2, 29));
  EXPECT_TRUE(IsExistingDate(2000, 2, 29));
  EXPECT_FALSE(IsExistingDate(2024, 13, 1));
  EXPECT_FALSE(IsExistingDate(2024, 4, 31));
  EXPECT_EQ(TimeDisplayText("240229235959"), "2024-02-29, 23:59:59");
  // Each of these is refused: eleven digits, a letter, an empty text, a space and a leading minus
  // sign.
  for (const char* bad : {"24022923595", "2402292359A9", "", "24 229235959", "-40229235959"}) {
    EXPECT_FALSE(ParseTimeText(bad)) << bad;
  }
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 124 and 1 mean February 2024. Each field
  // is written as two digits, so 7 becomes 07.
  local.tm_year = 124;
  local.tm_mon = 1;
  local.tm_mday = 29;
  local.tm_hour = 7;
  local.tm_min = 5;
  local.tm_sec = 3;
  EXPECT_EQ(FormatTimeText(local), "240229070503");
}

TEST(DeviceTime, EventCountIsTwoHexBytesHighFirst) {
  // Two hex bytes, high byte first: 01F4 is 1 × 256 + 244 = 500. Lower-case digits work, a byte
  // that is not hex counts as 0 (zz04 is 4, 01zz is 256), and an empty text gives 0.
  const std::pair<const char*, int> cases[] = {
      {"01F4", 500}, {"0000", 0}, {"01f4", 500}, {"FFFF", 65535}, {"zz04", 4}, {"01zz", 256}, {"", 0}};
  for (const auto& [text, count] : cases) EXPECT_EQ(ParseEventCount(text), count) << text;
}

TEST(AccessCodeBackoff, DoublesFromTwoToSixtyFourAndStartsOverAfterSuccess) {
  AccessCodeBackoff backoff;
  std::vector<int> slept;
  // The sleeper records each delay instead of waiting, so the test runs at once.
  backoff.SetSleeper([&](int ms) { slept.push_back(ms); });
  for (int i = 0; i < 7; ++i) backoff.Refused();
  // Each refusal doubles the delay from 2 up to 64, and the seventh refusal stays at 64. After
  // Reset the next refusal starts again at 2.
  EXPECT_EQ(slept, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
  backoff.Reset();
  backoff.Refused();
  EXPECT_EQ(slept.back(), 2);
}

// Builds library information with a length-prefixed name: the first byte holds the length, and the
// characters follow without a terminator.
RProtLibraryInfoEx Library(std::uint16_t protocol, std::uint16_t kind, const char* name) {
  RProtLibraryInfoEx library;
  library.Info.Protocol = protocol;
  library.Info.Kind = kind;
  library.Info.Name[0] = static_cast<std::uint8_t>(std::strlen(name));
  std::memcpy(library.Info.Name + 1, name, std::strlen(name));
  return library;
}

TEST(ProtocolChoices, NetworkLibrariesAreOfferedOnlyForAFinishedConfiguration) {
  const LibraryList list = {Library(0x20, 1, "Port"), Library(0x40, 2, "GPRS"), Library(0x80, 2, "Serwer")};
  // Offered protocols are OR-ed bits. Before the configuration is finished only the kind-1 library
  // counts, giving 0x20; after it, 0x20 | 0x40 | 0x80 = 0xE0.
  EXPECT_EQ(OfferedProtocols(list, false), 0x20u);
  EXPECT_EQ(OfferedProtocols(list, true), 0xE0u);
  // Network choices appear only for a finished configuration. Each choice is captioned with its
  // kind word and the library name in brackets.
  EXPECT_TRUE(ProtocolChoices(list, TARVEK_KIND_NETWORK, false).empty());
  const auto network = ProtocolChoices(list, TARVEK_KIND_NETWORK, true);
  ASSERT_EQ(network.size(), 2u);
  EXPECT_EQ(network[0].Text, "Sieciowa (GPRS)");
  EXPECT_EQ(network[1].Protocol, 0x80);
  const auto local = ProtocolChoices(list, TARVEK_KIND_LOCAL, false);
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].Text, "Lokalna (Port)");
  // FindLibrary looks a library up by protocol and gives nullptr for a protocol that is not
  // listed.
  EXPECT_EQ(FindLibrary(list, 0x40)->Info.Kind, 2);
  EXPECT_EQ(FindLibrary(list, 0x10), nullptr);
}

}  // namespace
}  // namespace tarvek
