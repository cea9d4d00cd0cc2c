// The pure parts of programming: the editor's connection record, the
// firmware rule, the access code request, the encoding check, and the
// numbering of serial ports over the machine's devices.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "comm/config_transfer.h"
#include "comm/encoding_check.h"
#include "config/builtin_values.h"
#include "config/value_list.h"
#include "serial/serial_ports.h"

namespace tarvek {
namespace {

TEST(ConnectionRecord, PortsEditorFlagAndTheKeyPaddedOnTheLeft) {
  const RConnectionParams record = BuildConnectionRecord(5000, 6000, "1A2bzz");
  EXPECT_EQ(record.RemotePort, 5000u);
  EXPECT_EQ(record.LocalPort, 6000u);
  EXPECT_EQ(record.Flags, static_cast<std::uint32_t>(TARVEK_CONNFLAG_EDITOR));
  EXPECT_EQ(record.Address[0], 0);
  std::uint8_t expected[16] = {};
  expected[13] = 0x1A;
  // The key text is read as hex pairs placed at the end of the 16-byte key: "1A" goes to byte 13
  // and "2b" to byte 14, with either case accepted. "zz" takes byte 15 as zero, and bytes 0 to 12
  // stay zero.
  expected[14] = 0x2B;
  expected[15] = 0x00;  // "zz" is no number
  EXPECT_EQ(std::memcmp(record.Key, expected, 16), 0);
}

TEST(FirmwareRule, CharactersThreeToSixBelow020BLackPublicApnAccess) {
  // The four characters after "1." are compared: "0209" and "020A" lack access, while "020B" and
  // above have it. An empty version and the too-short "1." also count as lacking.
  const std::pair<const char*, bool> cases[] = {
      {"1.0209", true}, {"1.020A", true}, {"1.020B", false}, {"1.0210", false},
      {"1.1000", false}, {"", true}, {"1.", true}};
  for (const auto& [version, lacks] : cases) EXPECT_EQ(FirmwareLacksPublicApnAccess(version), lacks) << version;
}

TEST(AccessCodeRequest, AddressThenTheFourCharacterCodes) {
  // The address comes first as four hex digits, then each code character as the two hex digits of
  // its ASCII value: "B2D4" gives 42 32 44 34. A two-character code is padded with two zero bytes.
  EXPECT_EQ(AccessCodeRequest(0x161C, "B2D4"), "161C42324434");
  EXPECT_EQ(AccessCodeRequest(0x161C, "AB"), "161C41420000");
}

// 0x161F is 5663. Whether the end is counted in (5664 bytes) or not (5663), 44-byte chunks fill
// 128 whole ones and start a 129th.
TEST(ChunkCount, AFullTransferIs129Chunks) { EXPECT_EQ(ChunkCount(0, 0x161F, 44), 129); }

TEST(EncodingCheck, FactoryValuesSurviveAndATooLongAccountDoesNot) {
  EXPECT_FALSE(FindEncodingChange(FactoryValues()).has_value());
  ValueList list = FactoryValues();
  // A 15-digit account reads back as its first 14 digits, so the field is reported with the value
  // it would really hold.
  list.SetValue("edKonto", "123456789012345");
  const auto change = FindEncodingChange(list);
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(change->Name, "edKonto");
  EXPECT_EQ(change->Encoded, "12345678901234");
}

// 192.168.1.10 and 255.255.255.255 are kept by the transmitter; the check
// must not refuse them for reading back as negative numbers.
TEST(EncodingCheck, AddressesAcrossTheWholeRangeSurvive) {
  // 2147483648 is the first value past the signed 32-bit range and 4294967295 the last unsigned
  // one. 167772161 lies below both.
  for (const char* address : {"3232235786", "4294967295", "2147483648", "167772161"}) {
    SCOPED_TRACE(address);
    ValueList list = FactoryValues();
    list.SetValue("edRemoteIP1", address);
    list.SetValue("edUser1IP", address);
    EXPECT_FALSE(FindEncodingChange(list).has_value());
  }
}

TEST(SerialPorts, BuiltInPortsWithHardwareThenUsbAdaptersThenModemsInNumberOrder) {
  // The temporary folder stands in for the device class folder: one directory per device, with a
  // "type" file only for those given a type.
  QTemporaryDir dir;
  const std::filesystem::path sysfs = dir.path().toStdString();
  auto add = [&](const char* name, const char* type) {
    std::filesystem::create_directories(sysfs / name);
    if (type != nullptr) std::ofstream(sysfs / name / "type") << type << "\n";
  };
  add("ttyS0", "4");
  // Type 0 is left out. The ttyS ports are sorted by number, so S2 comes before S10. tty1 and
  // ttyprintk are no serial ports and are never listed.
  add("ttyS1", "0");  // no UART behind it
  add("ttyS10", "4");
  add("ttyS2", "4");
  add("ttyACM0", nullptr);
  add("ttyUSB1", nullptr);
  add("ttyUSB0", nullptr);
  add("tty1", nullptr);
  add("ttyprintk", nullptr);
  EXPECT_EQ(serialports::list_serial_devices(sysfs.string(), "/dev"),
            (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0",
                                      "/dev/ttyUSB1", "/dev/ttyACM0"}));
}

TEST(SerialPorts, TheEnvironmentOverridesThePort) {
  ::setenv("TARVEK_SERIAL_DEVICE_9", "/tmp/some-pty", 1);
  // The environment variable takes the place of the device for port 9 and also makes that port
  // count as listed.
  EXPECT_EQ(serialports::serial_port_device(9), "/tmp/some-pty");
  EXPECT_TRUE(serialports::serial_port_listed(9));
  ::unsetenv("TARVEK_SERIAL_DEVICE_9");
}

}  // namespace
}  // namespace tarvek
