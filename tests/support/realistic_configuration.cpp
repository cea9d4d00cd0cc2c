// Builds one installer's configuration from a seed. The choices follow the
// editor's rules, so that loading the list changes nothing: a report is ticked
// only where its reaction allows it, carries a code exactly where the editor
// keeps one and phone numbers exactly where its phone button is enabled.
#include "realistic_configuration.h"

#include <array>
#include <map>
#include <random>
#include <string_view>

#include "config/configuration_header.h"
#include "config/file_field_order.h"

namespace tarvek::test {

namespace {

constexpr int kInputLines = 8;
constexpr int kStations = 36;

// Windows-1250 bytes of "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ".
constexpr std::string_view kPolishLetters =
    "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
constexpr std::string_view kLatinLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-";

// Item codes of the reaction lists, in list order.
constexpr std::array<int, 14> kGprsReactions = {0, 16, 17, 18, 19, 20, 9, 10, 11, 12, 1, 2, 3, 4};
constexpr std::array<int, 5> kClipSmsReactions = {0, 1, 2, 3, 4};

// Addresses whose edges the corpus must reach, as the file stores them
// (unsigned, first octet highest).
constexpr std::array<std::uint32_t, 6> kEdgeAddresses = {
    0u,           // 0.0.0.0
    0xFFFFFFFFu,  // 255.255.255.255
    0x80000000u,  // 128.0.0.0, the first that decodes negative
    0x7FFFFFFFu,  // 127.255.255.255
    0xC0A8010Au,  // 192.168.1.10
    0x0A000001u,  // 10.0.0.1
};

struct Flags {
  bool gprs, clip, sms;
  bool any() const { return gprs || clip || sms; }
};

Flags ReactionFlags(int code) {
  const int kind = code & 7;
  return {(code & 0x18) != 0, kind >= 1 && kind <= 3, kind >= 2 && kind <= 4};
}

class Generator {
 public:
  Generator(std::uint32_t seed, OperatingMode mode)
      : seed_(seed), gprs_(mode == OperatingMode::Gprs), random_(seed * 2654435761u + (gprs_ ? 1u : 2u)) {}

  ValueList Build() {
    Parameters();
    InputLines();
    PowerReports();
    ActivityTest();
    Stations();

    ValueList list;
    for (std::string_view name : FileFieldOrder()) list.AddText(name, values_.at(std::string(name)));
    for (int n = 1; n <= kStations; ++n) {
      const Station& s = stations_[n - 1];
      list.AddText("cmSBOpis" + std::to_string(n), std::to_string(s.report));
      list.AddText("edStacja" + std::to_string(n), s.number);
      list.AddText("edSBNazwa" + std::to_string(n), s.name);
    }
    CompleteStoredConfiguration(list, Description(), AccessCode());
    AddFileHeader(list, true);
    return list;
  }

 private:
  struct Station {
    int report = 0;
    std::string number, name;
  };

  std::uint32_t Next() { return static_cast<std::uint32_t>(random_()); }
  // A number in [low, high]: often one of the bounds, otherwise anything between.
  int Range(int low, int high) {
    switch (Next() % 4) {
      case 0: return low;
      case 1: return high;
      default: return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1));
    }
  }
  bool Coin() { return Next() % 2 == 0; }
  // Item `offset` of a list of `count`, turned by the seed, so that seeds 1-6
  // together reach every item of the lists used once per configuration.
  int Turn(int offset, int count) const { return static_cast<int>((seed_ + static_cast<unsigned>(offset)) % count); }

  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  void Set(const std::string& name, long long value) { values_[name] = std::to_string(value); }
  std::string Numbered(const char* stem, int n) const { return stem + std::to_string(n); }

  // `length` characters, at least every third a Polish letter, no blank at
  // either end.
  std::string PolishText(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      const bool polish = i % 3 == 0 || Coin();
      std::string_view from = polish ? kPolishLetters : kLatinLetters;
      char c = from[Next() % from.size()];
      if (c == ' ' && (i == 0 || i + 1 == length)) c = 'x';
      text.push_back(c);
    }
    return text;
  }
  // A report text: what a report code field takes (blank to "Z", "_", "a"-"z").
  std::string ReportText(std::size_t length = 160) {
    std::string text;
    while (text.size() < length) {
      const char c = static_cast<char>(32 + Next() % 91);  // 32 .. 122
      const bool allowed = c <= 'Z' || c == '_' || c >= 'a';
      if (!allowed || (c == ' ' && (text.empty() || text.size() + 1 == length))) continue;
      text.push_back(c);
    }
    return text;
  }
  std::string Digits(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('0' + Next() % 10));
    return text;
  }
  // The longest phone number: "+48" and 16 digits, or 19 digits.
  std::string PhoneNumber() { return Coin() ? "+48" + Digits(16) : Digits(19); }
  std::string HexDigits(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back("0123456789ABCDEF"[Next() % 16]);
    return text;
  }

  // One of the edge addresses in turn, or any other; `notZero` for the station
  // addresses the GPRS mode demands.
  std::uint32_t Address(int field, bool notZero) {
    std::uint32_t address = Coin() || field >= 2 ? kEdgeAddresses[Turn(field, static_cast<int>(kEdgeAddresses.size()))] : Next();
    if (notZero && address == 0) address = 0x01000000u | (Next() & 0xFFFFFFu);
    return address;
  }

  void Parameters() {
    Set("rgTrybKom", gprs_ ? 2 : 0);
    Set("edPIN", Digits(4));
    Set("edSMSCenter", PhoneNumber());
    Set("cbRoaming", Coin());
    Set("edUser1Port", Range(1024, 65535));
    Set("edUser1IP", Address(2, false));
    Set("edUser2IP", Address(3, false));
    Set("rbAccessSrv", Turn(0, 3));
    Set("rbAccessCln", Turn(1, 3));
    const bool reserve = Coin();
    Set("cbUzyjAPN2", reserve);
    for (int n = 1; n <= 2; ++n) {
      // The station addresses and the APN names of the used rows are mandatory in GPRS mode.
      const bool mandatory = gprs_ && (n == 1 || reserve);
      Set(Numbered("edRemoteIP", n), Address(n - 1, mandatory));
      Set(Numbered("edRemotePort", n), Range(0, 65535));
      Set(Numbered("edNazwaAPN", n), PolishText(100));
      Set(Numbered("edUzytkownikAPN", n), PolishText(50));
      Set(Numbered("edHasloAPN", n), PolishText(50));
      Set(Numbered("cmAPNProto", n), Turn(n, 2));
      Set(Numbered("cbUseCipher", n), Coin());
    }
    Set("edIntGPRS", Range(30, 255));
    Set("edLocalPort", gprs_ ? Range(1, 65535) : Range(0, 65535));
    Set("edCipherKey", HexDigits(32));
    Set("edKonto", Digits(14));
    Set("edNrTech", PhoneNumber());
    Set("cbMSISDN", Coin());
    Set("cbSN", Coin());
    for (int n = 1; n <= 4; ++n) {
      Set(Numbered("edWyCzas", n), Range(1, 9999));
      Set(Numbered("cmWyMonoBi", n), Turn(n, 2));
    }
    Set("edOpRapZas", Range(5, 255));
    // "Bez zabezpieczeń" leaves the protections at the values ticking it sets.
    unprotected_ = seed_ % 3 == 0;
    Set("cbBezZabezp", unprotected_);
    Set("edResetIlWyzw", unprotected_ ? 1 : Range(1, 24));
    Set("edCzestSMS", unprotected_ ? 0 : Range(0, 9));
    Set("edHBIlPow", unprotected_ ? 10 : Range(1, 10));
  }

  void InputLines() {
    const int count = gprs_ ? static_cast<int>(kGprsReactions.size()) : static_cast<int>(kClipSmsReactions.size());
    int mostTriggers = 0;
    for (int n = 1; n <= kInputLines; ++n) {
      const int item = static_cast<int>((seed_ * kInputLines + static_cast<unsigned>(n) - 1) % count);
      const int code = gprs_ ? kGprsReactions[item] : kClipSmsReactions[item];
      const Flags flags = ReactionFlags(code);
      Set(Numbered("edWeOpis", n), PolishText(19));
      Set(Numbered("cmWeTyp", n), Turn(n, 2));
      Set(Numbered("edWePob", n), Range(1, 100));
      const int triggers = unprotected_ ? 0 : Range(0, 255);
      mostTriggers = std::max(mostTriggers, triggers);
      Set(Numbered("edWeWyz", n), triggers);
      Set(Numbered("cmWeRR", n), code);
      // An active line has its alarm, its return or both ticked.
      const bool alarm = flags.any() && (seed_ + n) % 4 != 0;
      const bool restore = flags.any() && (!alarm || Coin());
      Report(Numbered("cbAlarm", n), Numbered("edSBLongWeA", n), 0x40 + n - 1, alarm, flags);
      Report(Numbered("cbPowrot", n), Numbered("edSBLongWeP", n), 0x60 + n - 1, restore, flags);
    }
    Set("edMaxSMS", unprotected_ ? 255 : Range(mostTriggers, 255));
  }

  // A report: its box, its code where the reaction sends one (GPRS or SMS),
  // its phones where it reaches phones (CLIP or SMS).
  void Report(const std::string& box, const std::string& code, int id, bool ticked, Flags flags) {
    Set(box, ticked);
    Set(code, ticked && (flags.gprs || flags.sms) ? ReportText() : std::string());
    if (ticked && (flags.clip || flags.sms)) phoneReports_.push_back(id);
  }

  void PowerReports() {
    struct Power {
      const char* box;
      const char* code;
      int id;
    };
    const std::array<Power, 4> reports = {Power{"cbAlarmV", "edSBKodLong4", 0x5F}, {"cbPowrotV", "edSBKodLong5", 0x7F},
                                          {"cbBrak230", "edSBBrak230", 0x5E}, {"cbPowrot230", "edSBPowrot230", 0x7E}};
    for (std::size_t i = 0; i < reports.size(); ++i) {
      // Most installers send them; each is left off in some configurations.
      const bool on = (seed_ + i) % 5 != 0;
      Report(reports[i].box, reports[i].code, reports[i].id, on, {false, true, true});
    }
  }

  void ActivityTest() {
    const int kind = Turn(2, 5);  // "brak", "CLIP", "CLIP+SMS", "CLIP/SMS", "SMS"
    const bool sms = kind > 1;
    const bool clip = kind >= 1 && kind <= 3;
    const bool onRing = Coin();
    Set("cmRodzPow", kind);
    Set("cmRodzPowGPRS", gprs_ ? Turn(3, 3) : 0);
    Set("edSBKod8", sms ? ReportText() : std::string());
    const int gprsHours = Range(0, 999);
    Set("edHBGodzGPRS", gprsHours);
    Set("edHBMinGPRS", Range(gprsHours == 0 ? 1 : 0, 59));
    const int hours = Range(0, 999);
    Set("edHBGodz", hours);
    Set("edHBMin", Range(hours == 0 ? 1 : 0, 59));
    Set("cmDlugoscCLIP", Turn(4, 3));
    Set("cbTestOnRing", onRing);
    if (sms || clip || onRing) phoneReports_.push_back(0x80);
  }

  // Every slot serves a report that reaches phones, each such report at least
  // one; a number is shared by several reports under the same name, never twice
  // in one report.
  void Stations() {
    if (phoneReports_.empty()) phoneReports_.push_back(0x5E);  // never the case with the seeds used
    std::vector<std::string> numbers, names;
    for (int i = 0; i < kStations; ++i) {
      numbers.push_back(PhoneNumber());
      names.push_back(PolishText(19));
    }
    const std::size_t reports = phoneReports_.size();
    const std::size_t turn = seed_ % reports;
    std::map<int, int> used;  // phones per report so far
    for (int i = 0; i < kStations; ++i) {
      const std::size_t position = (static_cast<std::size_t>(i) + turn) % reports;
      const int report = phoneReports_[position];
      const int k = used[report]++;
      const std::size_t phone = (static_cast<std::size_t>(k) + position) % kStations;
      stations_[i] = {report, numbers[phone], names[phone]};
    }
  }

  std::vector<std::string> Description() {
    // A blank line in the middle: InfoCount counts it, no InfoText line holds it.
    return {PolishText(60), std::string(), PolishText(40)};
  }
  std::string AccessCode() {
    std::string code;
    for (int i = 0; i < 4; ++i) code.push_back("ABCDEFGHJKLMNPQRSTUVWXYZ0123456789"[Next() % 34]);
    return code;
  }

  std::uint32_t seed_;
  bool gprs_;
  std::mt19937 random_;
  bool unprotected_ = false;
  std::map<std::string, std::string> values_;
  std::vector<int> phoneReports_;
  std::array<Station, kStations> stations_;
};

}  // namespace

ValueList RealisticConfiguration(std::uint32_t seed, OperatingMode mode) { return Generator(seed, mode).Build(); }

std::string CorpusName(std::uint32_t seed, OperatingMode mode) {
  return (mode == OperatingMode::Gprs ? "gprs_" : "clip_sms_") + std::to_string(seed);
}

}  // namespace tarvek::test
