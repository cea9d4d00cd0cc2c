// What every library promises without a transmitter: identification,
// result texts, and no crash or hang on any argument.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

#include "protocol_library.h"

extern "C" int tarvek_contract_sizes_in_c(void);

namespace tarvek::test {
namespace {

// The C function sums the sizes of the three contract records as a C compiler lays them out, so
// any field or padding that differs between the C and C++ views of the header changes this total.
TEST(ContractHeader, CAndCppAgreeOnTheRecords) {
  EXPECT_EQ(tarvek_contract_sizes_in_c(), 268 + 284 + 8);
}

// What each library must report about itself; name_utf8 is converted to Windows-1250 before
// comparing, because the libraries report their texts in that encoding.
struct Identity {
  const char* file;
  std::uint16_t protocol;
  std::uint16_t kind;
  std::uint8_t flags;
  const char* name_utf8;
};

const Identity kLibraries[] = {
    {"tarvek-serial.so", 0x20, 1, 0x00, "Port szeregowy RS-232"},
    {"tarvek-net-client.so", 0x40, 2, 0x03, "GPRS - połączenie z nadajnikiem"},
    {"tarvek-net-server.so", 0x80, 2, 0x0B, "GPRS - oczekiwanie na nadajnik"},
};

std::string to_cp1250(const std::string& utf8) {
  iconv_t cd = iconv_open("CP1250", "UTF-8");
  std::string in = utf8;
  // The output buffer is twice the input length, and the final resize keeps only the converted
  // bytes: "OK" gets a 4-byte buffer, leaves dst_left at 2, and comes back as 2 bytes.
  std::string out(in.size() * 2, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t src_left = in.size(), dst_left = out.size();
  iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

RProtLibraryInfo info_of(ProtocolLibrary& lib) {
  RProtLibraryInfo info;
  // Filling the record with 0xCC first means a field the library leaves unwritten shows the fill
  // pattern, so the reserved-field check below cannot pass on memory that merely started out
  // zeroed.
  std::memset(&info, 0xCC, sizeof info);
  lib.info(&info);
  return info;
}

class LibraryContract : public ::testing::TestWithParam<Identity> {};

TEST_P(LibraryContract, IdentifiesItself) {
  const Identity& k = GetParam();
  ProtocolLibrary lib(k.file);
  RTarvLibraryInfo tl{};
  lib.tl_info(&tl);
  EXPECT_EQ(tl.LibraryType, 2u);
  EXPECT_EQ(tl.Family, 4u);
  const RProtLibraryInfo info = info_of(lib);
  EXPECT_EQ(info.Protocol, k.protocol);
  EXPECT_NE(info.Protocol & 0xE0, 0);
  EXPECT_EQ(info.Kind, k.kind);
  EXPECT_EQ(info.Flags, k.flags);
  // Name is length-prefixed: byte 0 holds the character count and the text starts at byte 1, with
  // no terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.Name + 1), info.Name[0]), to_cp1250(k.name_utf8));
  // The OR is zero only if every reserved field was written as zero over the 0xCC fill.
  EXPECT_EQ(info.Reserved1[0] | info.Reserved1[1] | info.Reserved2[0] | info.Reserved2[1] | info.Reserved2[2], 0);
}

TEST_P(LibraryContract, DescribesEveryResultCodeInWindows1250) {
  ProtocolLibrary lib(GetParam().file);
  const char* texts[] = {"OK", "Błąd zapisu", "Błąd odczytu", "Niewłaściwy kod odpowiedzi",
                         "Operacja nie wykonana", "Brak gotowości centralki",
                         "Transmisja przerwana przez użytkownika", "Błąd dostępu", "Błąd parametrów wywołania",
                         "Niewłaściwa długość pakietu", "Błąd weryfikacji danych", "Za długi pakiet",
                         "Niedopuszczalna wartość", "Niewłaściwa struktura pakietu", "Błędny kod dostępu",
                         "Niespodziewane zakończenie połaczenia", "Wartość poza zakresem"};
  // Codes 0 to 16 index texts in order; codes outside that range, such as 200 and -1, must still
  // give some text.
  for (int code = 0; code <= 16; ++code) EXPECT_EQ(lib.describe(code), to_cp1250(texts[code])) << code;
  EXPECT_FALSE(lib.describe(200).empty());
  EXPECT_FALSE(lib.describe(-1).empty());
  lib.result_desc(nullptr, 3);  // no crash
}

TEST_P(LibraryContract, RefusesBadArgumentsWithoutCrashing) {
  ProtocolLibrary lib(GetParam().file);
  // Null record pointers must be tolerated with no effect.
  lib.tl_info(nullptr);
  lib.info(nullptr);
  // Not connected: nothing is sent, every call answers at once.
  EXPECT_EQ(lib.connected(), 0);
  EXPECT_EQ(lib.run("01", "02", "7C3A", 12, "000004"), 15);
  std::uint32_t id = 7;
  // The output pointer starts aimed at id, so the nullptr check after the call proves the library
  // cleared it rather than leaving it alone.
  char* version = reinterpret_cast<char*>(&id);  // a stale pointer must be overwritten
  EXPECT_EQ(lib.version(&id, &version), 15);
  EXPECT_EQ(version, nullptr);
  EXPECT_EQ(lib.version(nullptr, nullptr), 15);

  const std::string huge(5000, 'A');
  struct Case {
    const char* req;
    const char* resp;
    const char* access;
    const char* data;
    int expected;
  } cases[] = {
      {nullptr, "02", "7C3A", "000004", 8}, {"01", nullptr, "7C3A", "000004", 8},
      {"1", "02", "7C3A", "000004", 8},     {"001", "02", "7C3A", "000004", 8},
      {"0G", "02", "7C3A", "000004", 8},    {"01", "02", "7C3A5", "000004", 8},
      {"01", "02", "7C3A", "00004", 8},     {"01", "02", "7C3A", "00ZZ04", 8},
      {"01", "02", "7C3A", huge.c_str(), 11},
  };
  for (const auto& k : cases) {
    char* out = reinterpret_cast<char*>(&id);
    // Only the low byte of the session result is compared; every failing call must still clear
    // out.
    EXPECT_EQ(lib.session(k.req, k.resp, k.access, 12, 0, k.data, &out) & 0xFF, k.expected)
        << (k.req ? k.req : "null") << " " << (k.data ? std::string(k.data).substr(0, 8) : "null");
    EXPECT_EQ(out, nullptr);
  }
  // Closing twice, with no connection ever opened, must be harmless.
  lib.close();
  lib.close();
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryContract, ::testing::ValuesIn(kLibraries),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           // "tarvek-net-client.so" becomes "tarvek_net_client", because gtest
                           // parameter names may not contain '.' or '-'.
                           name = name.substr(0, name.find('.'));
                           for (auto& ch : name) if (ch == '-') ch = '_';
                           return name;
                         });

TEST(LibraryOrder, LocalLibraryIsListedFirst) {
  ProtocolLibrary serial("tarvek-serial.so");
  ProtocolLibrary client("tarvek-net-client.so");
  ProtocolLibrary server("tarvek-net-server.so");
  // The serial library's Order must exceed the Order of both network libraries.
  EXPECT_GT(info_of(serial).Order, info_of(client).Order);
  EXPECT_GT(info_of(serial).Order, info_of(server).Order);
}

// Records the program may build from a user's entries; none may be taken.
TEST(OpenConnection, RefusesRecordsItCannotUse) {
  struct Case {
    const char* file;
    const char* address;
    std::uint32_t remote, local, flags;
  } cases[] = {
      {"tarvek-net-client.so", "", 5000, 0, TARVEK_CONNFLAG_TCP},
      {"tarvek-net-client.so", "999.1.1.1", 5000, 0, TARVEK_CONNFLAG_TCP},
      {"tarvek-net-client.so", "127.0.0.1", 0, 0, TARVEK_CONNFLAG_UDP},
      {"tarvek-net-client.so", "127.0.0.1", 70000, 0, TARVEK_CONNFLAG_UDP},
      {"tarvek-net-server.so", "", 0, 70000, TARVEK_CONNFLAG_TCP},
      {"tarvek-net-server.so", "", 0, 0, TARVEK_CONNFLAG_UDP},
      {"tarvek-serial.so", "", 0, 0, 0},
      {"tarvek-serial.so", "", 0, 256, 0},
  };
  ::setenv("TARVEK_SERIAL_DEVICE_PATTERN", "/nonexistent/tty{n}", 1);
  for (const auto& k : cases) {
    ProtocolLibrary lib(k.file);
    RConnectionParams p;
    std::memset(&p, 0, sizeof p);
    // Address is built as a length byte followed by the characters, with no terminator; an empty
    // address gives length 0.
    p.Address[0] = static_cast<std::uint8_t>(std::strlen(k.address));
    std::memcpy(p.Address + 1, k.address, std::strlen(k.address));
    p.RemotePort = k.remote;
    p.LocalPort = k.local;
    p.Flags = k.flags | (1u << 8);
    EXPECT_EQ(lib.open(p), TARVEK_OPEN_FAILED) << k.file << " " << k.address;
    EXPECT_EQ(lib.connected(), 0);
  }
  // A serial port that does not exist.
  {
    ProtocolLibrary lib("tarvek-serial.so");
    RConnectionParams p;
    std::memset(&p, 0, sizeof p);
    // The device pattern is still set at this point, so port 3 resolves to a path under
    // /nonexistent.
    p.LocalPort = 3;
    EXPECT_EQ(lib.open(p), TARVEK_OPEN_FAILED);
  }
  ::unsetenv("TARVEK_SERIAL_DEVICE_PATTERN");
  // An Address without terminator, all 255 characters used.
  {
    ProtocolLibrary lib("tarvek-net-client.so");
    RConnectionParams p;
    // Every byte of the record is 'A', and the length byte claims all 255 characters, so the
    // library must read the address only within the record.
    std::memset(&p, 'A', sizeof p);
    p.Address[0] = 255;
    p.Flags = TARVEK_CONNFLAG_TCP | (1u << 8);
    EXPECT_EQ(lib.open(p), TARVEK_OPEN_FAILED);
  }
}

}  // namespace
}  // namespace tarvek::test
