// What the communication trace shows of a session: the image bytes that hold
// secrets become "**", the access code and the cipher key never appear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comm/comm_trace.h"
#include "comm/operation_table.h"
#include "comm/transmission_session.h"

namespace tarvek {
namespace {

TEST(CommTrace, SecretImageBytesAreMasked) {
  struct Case {
    int row;
    std::string request;
    std::string response;
    std::string shownRequest;
    std::string shownResponse;
  };
  const std::vector<Case> cases = {
      // The access code change: address 161C and the four code bytes.
      {kOpSet, "161C41423132", "", "161C********", ""},
      // A chunk ending in the cipher key (04BD..04CC): its first byte only.
      {kOpSet, "04BB" "AABBCC", "", "04BB" "AABB**", ""},
      // Read-back of the same place: the answer, after its address echo.
      {kOpGet, "04BB03", "04BB" "AABBCC", "04BB03", "04BB" "AABB**"},
      // The last chunk reaches the access code bytes.
      {kOpGet, "161A06", "161A" "000041423132", "161A06", "161A" "0000********"},
      // Other operations and ordinary bytes are shown as they are.
      {kOpSetTime, "240229235959", "", "240229235959", ""},
      {kOpGetEvent, "0005", "0005" "0102030405060708", "0005", "0005" "0102030405060708"},
      {kOpSet, "0000" "0102", "", "0000" "0102", ""},
      // A head that is no address is left alone rather than guessed at.
      {kOpSet, "ZZ", "", "ZZ", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskedRequest(c.row, c.request), c.shownRequest) << c.request;
    EXPECT_EQ(MaskedResponse(c.row, c.request, c.response), c.shownResponse) << c.request;
  }
}

TEST(CommTrace, LinesCarryTheSessionWithCodeAndKeyMasked) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "tarvek-comm-trace-test.txt";
  std::filesystem::remove(path);
  {
    std::string error;
    auto trace = CommTrace::Open(path.string(), error);
    ASSERT_TRUE(trace) << error;
    RConnectionParams record{};
    SetRecordAddress(record, "127.0.0.1");
    record.RemotePort = 5000;
    record.Flags = TARVEK_CONNFLAG_TCP | (3u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
    record.Key[0] = 0x5A;
    trace->Connection("tarvek-net-client.so", record, "połączono", std::chrono::milliseconds(105));
    const std::string answer = "240229235959";
    trace->Session(kOpGetTime, "7C3A", "", &answer, 0, "OK", std::chrono::microseconds(1500));
    trace->Session(kOpSet, "7C3A", "161C41423132", nullptr, 14, "Błędny kod dostępu", std::chrono::milliseconds(2));
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line.substr(line.find('\t') + 1));
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1],
            "Open\tbiblioteka=tarvek-net-client.so adres=127.0.0.1 port-nadajnika=5000 port-komputera=0 "
            "flagi=0x0301 klucz=********************************\t-\tpołączono\t105.0 ms");
  EXPECT_EQ(lines[2], "GetTime\t0A/0B kod=**** -\t240229235959\t0 OK\t1.5 ms");
  EXPECT_EQ(lines[3], "Set\t00/02 kod=**** 161C********\t-\t14 Błędny kod dostępu\t2.0 ms");
}

TEST(CommTrace, FileThatCannotBeOpenedSaysWhy) {
  std::string error;
  EXPECT_FALSE(CommTrace::Open("/no/such/folder/trace.txt", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tarvek
