/*
 * Builds the trace's tab-separated lines. Each public call turns its arguments into operation,
 * request, response and result columns and hands them to Write, which puts the local time with
 * milliseconds in front and the duration at the end. Set and Get data first pass through masking:
 * any byte whose device address falls in a secret range becomes "**", and the access code and
 * connection key show only whether they are present. Open must succeed first; it writes the
 * heading only when the file is new or empty.
 */
#include "comm/comm_trace.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "comm/operation_table.h"
#include "comm/transmission_session.h"
#include "config/parameter_map.h"
#include "text/hex.h"
#include "text/system_reason.h"

namespace tarvek {

namespace {

constexpr const char* kMaskedCode = "****";

struct ByteRange {
  std::uint32_t first;
  std::uint32_t end;  // one past the last
};

// The image bytes that hold secrets: the access code, and the parameters
// that are keys, PINs and passwords.
const std::vector<ByteRange>& SecretRanges() {
  // Computed once, on first use, and kept for the program's life: the four access code bytes, plus
  // each parameter row of the key kind or named as the PIN or one of the two APN password fields.
  static const std::vector<ByteRange> ranges = [] {
    std::vector<ByteRange> found;
    const std::uint32_t code = TransmissionProfile().AccessCodeAddress;
    found.push_back({code, code + 4});
    constexpr std::uint8_t kKeyKind = 17;
    for (const TDataRec& row : ParameterMap()) {
      const bool secret = row.Kind == kKeyKind || row.Name == "edPIN" || row.Name == "edHasloAPN1" ||
                          row.Name == "edHasloAPN2";
      // Rows of size 0 add no range. The end is summed in 32 bits, so a range near the top of the
      // 16-bit address space does not wrap.
      if (secret && row.Size > 0) found.push_back({row.Address, std::uint32_t{row.Address} + row.Size});
    }
    return found;
  }();
  return ranges;
}

// A linear scan over all the ranges for each byte. A byte is secret when first <= address < end
// holds for any range.
bool IsSecretByte(std::uint32_t address) {
  return std::any_of(SecretRanges().begin(), SecretRanges().end(),
                     [address](const ByteRange& r) { return address >= r.first && address < r.end; });
}

// The device address at the head of a Set or Get request; nothing when the
// head is no hexadecimal number.
std::optional<std::uint16_t> HeadAddress(const std::string& data) {
  // The first four characters are read as a big-endian hex number: "0A2C..." gives 0x0A2C = 2604.
  // Fewer than four characters, or any non-hex character among them, gives nothing.
  if (data.size() < 4) return std::nullopt;
  unsigned value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigitValue(data[static_cast<std::size_t>(i)]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<std::uint16_t>(value);
}

bool CarriesImage(int row) { return row == kOpSet || row == kOpGet; }

std::string Dash(const std::string& text) { return text.empty() ? std::string("-") : text; }

std::string NowText() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // This is the millisecond within the current second, written as three digits after the seconds,
  // so 7 ms shows as ".007".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  char withMillis[48];
  std::snprintf(withMillis, sizeof withMillis, "%s.%03d", text, static_cast<int>(millis));
  return withMillis;
}

std::string ResultColumn(int result, const std::string& text) { return std::to_string(result) + " " + text; }

}  // namespace

std::string MaskImageBytes(std::uint16_t address, const std::string& hexBytes) {
  std::string shown = hexBytes;
  // Each byte is a pair of hex characters, and pair k lies at device address address + k. A
  // trailing odd character is kept as it is. For example, address 0x10 with a secret range
  // 0x11..0x13 turns "AABBCC" into "AA****".
  for (std::size_t pair = 0; 2 * pair + 1 < shown.size(); ++pair) {
    if (IsSecretByte(address + static_cast<std::uint32_t>(pair))) shown.replace(2 * pair, 2, "**");
  }
  return shown;
}

std::string MaskedRequest(int row, const std::string& requestData) {
  // Only Set requests carry image bytes after the address. A Get request holds only the address
  // and the count, so it passes unchanged.
  if (row != kOpSet) return requestData;
  const auto address = HeadAddress(requestData);
  if (!address) return requestData;
  return requestData.substr(0, 4) + MaskImageBytes(*address, requestData.substr(4));
}

std::string MaskedResponse(int row, const std::string& requestData, const std::string& response) {
  // The first four characters of the answer are kept. The rest is masked as bytes starting at the
  // head address of the request, not of the answer.
  if (!CarriesImage(row) || response.size() < 4) return response;
  const auto address = HeadAddress(requestData);
  if (!address) return response;
  return response.substr(0, 4) + MaskImageBytes(*address, response.substr(4));
}

std::string RecordText(const RConnectionParams& record) {
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%04X", static_cast<unsigned>(record.Flags));
  // The key's bytes are never written. Only whether any byte is nonzero decides between the row of
  // asterisks and "-".
  const bool keySet = std::any_of(std::begin(record.Key), std::end(record.Key), [](std::uint8_t b) { return b != 0; });
  return "adres=" + Dash(RecordAddress(record)) + " port-nadajnika=" + std::to_string(record.RemotePort) +
         " port-komputera=" + std::to_string(record.LocalPort) + " flagi=" + flags +
         " klucz=" + (keySet ? "********************************" : "-");
}

std::unique_ptr<CommTrace> CommTrace::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  // A missing file, or one of size 0, counts as fresh and gets the heading. An error from exists
  // also counts as missing, while an error from file_size counts as not fresh.
  const bool fresh = !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0;
  errno = 0;
#if !defined(_WIN32)
  // A new trace is readable by its owner alone: it shows the connections
  // and the sessions' data (secrets masked, but still not for every user).
  if (fresh) {
    // Creating the file here with mode 0600 (reduced by the umask) sets its permissions before the
    // stream opens it. A file that already exists keeps its mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
#endif
  std::ofstream file(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!file) {
    // errno is cleared before the open so that an earlier value is not reported. When the stream
    // sets no errno, the reason given is that of EACCES.
    error = SystemReasonText(errno != 0 ? errno : EACCES);
    return nullptr;
  }
  // The heading is flushed at once, like every trace line.
  if (fresh) file << kTraceHeading << '\n' << std::flush;
  return std::unique_ptr<CommTrace>(new CommTrace(path, std::move(file)));
}

CommTrace::CommTrace(std::string path, std::ofstream file) : path_(std::move(path)), file_(std::move(file)) {}

void CommTrace::Write(const std::string& operation, const std::string& request, const std::string& response,
                      const std::string& result, Duration took) {
  const double ms = std::chrono::duration<double, std::milli>(took).count();
  char duration[32];
  std::snprintf(duration, sizeof duration, "%.1f ms", ms);
  // Each line is flushed: a trace is read after something went wrong,
  // possibly after the program itself went down.
  file_ << NowText() << '\t' << operation << '\t' << Dash(request) << '\t' << Dash(response) << '\t'
        << result << '\t' << duration << '\n'
        << std::flush;
}

void CommTrace::Connection(const std::string& libraryFile, const RConnectionParams& record,
                           const std::string& result, Duration took) {
  Write("Open", "biblioteka=" + libraryFile + " " + RecordText(record), {}, result, took);
}

void CommTrace::Session(int row, const std::string& accessCode, const std::string& requestData,
                        const std::string* response, int result, const std::string& resultText,
                        Duration took) {
  // A row outside the operation table is logged under its number, with no request or response
  // codes in front.
  const bool known = row >= 0 && row < static_cast<int>(kOperations.size());
  const TCommOpRec* op = known ? &kOperations[static_cast<std::size_t>(row)] : nullptr;
  std::string request;
  if (op != nullptr) request = std::string(op->ReqCode) + "/" + op->RespCode + " ";
  // The access code is shown only as present ("****") or absent ("-"), never as its characters.
  request += "kod=" + std::string(accessCode.empty() ? "-" : kMaskedCode) + " " + Dash(MaskedRequest(row, requestData));
  const std::string answer = response == nullptr ? std::string() : MaskedResponse(row, requestData, *response);
  Write(op != nullptr ? op->Name : std::to_string(row), request, answer, ResultColumn(result, resultText), took);
}

void CommTrace::VersionRead(std::uint32_t deviceId, const std::string& version, int result,
                            const std::string& resultText, Duration took) {
  // The id and version appear only after a successful read. Otherwise the response column shows
  // "-".
  const std::string answer =
      result == TARVEK_RESULT_OK ? "id=" + std::to_string(deviceId) + " wersja=" + Dash(version) : std::string();
  Write("GetVer", {}, answer, ResultColumn(result, resultText), took);
}

// These marker lines carry no duration and "-" as their result.
void CommTrace::Closed() { Write("Close", {}, {}, "-", Duration::zero()); }

void CommTrace::Caller(const std::string& note) { Write("Caller", note, {}, "-", Duration::zero()); }

void CommTrace::SendSummary(const std::string& text) { Write("Send", text, {}, "-", Duration::zero()); }

}  // namespace tarvek
