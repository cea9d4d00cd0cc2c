// The printout's view of a configuration file, computed as the editor
// would show it after loading the list.
#include "print/value_list_source.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "config/builtin_values.h"
#include "config/file_field_order.h"
#include "config/parameter_map.h"
#include "print/editor_captions.h"
#include "text/cp1250.h"

namespace tarvek {

namespace {

constexpr int kInputs = 8;
constexpr int kStations = 36;
constexpr std::size_t kStationText = 19;

std::string Numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

struct SpinRange {
  std::string_view stem;
  int min, max;
};
// Bounds of the spin edits while a configuration is loaded (the ones that
// follow other fields are relaxed then and applied at the end).
constexpr SpinRange kSpins[] = {
    {"edWePob", 1, 100},      {"edWeWyz", 0, 255},        {"edOpRapZas", 5, 255},   {"edWyCzas", 1, 9999},
    {"edResetIlWyzw", 1, 24}, {"edCzestSMS", 0, 9},       {"edHBIlPow", 1, 10},     {"edMaxSMS", 0, 255},
    {"edHBGodz", 0, 999},     {"edHBMin", 0, 59},         {"edHBGodzGPRS", 0, 999}, {"edHBMinGPRS", 0, 59},
    {"edRemotePort", 0, 65535}, {"edIntGPRS", 30, 255},   {"edLocalPort", 0, 65535}, {"edUser1Port", 1024, 65535},
};

// Report ids of the lines' alarms and returns, the power reports, the test.
int AlarmId(int n) { return 0x40 + n - 1; }
int ReturnId(int n) { return 0x60 + n - 1; }
constexpr int kTestId = 0x80;

struct PowerReport {
  const char* box;
  const char* code;
  const char* phones;
  int id;
};
constexpr PowerReport kPower[] = {{"cbAlarmV", "edSBKodLong4", "edSBNumVA", 0x5F},
                                  {"cbPowrotV", "edSBKodLong5", "edSBNumVP", 0x7F},
                                  {"cbBrak230", "edSBBrak230", "edSBNumA230", 0x5E},
                                  {"cbPowrot230", "edSBPowrot230", "edSBNumP230", 0x7E}};

// The value of a field after the factory values and then the list were
// loaded: the list's when it names the field, else the factory one.
class Loaded {
 public:
  explicit Loaded(const ValueList& list) : list_(list) {}

  std::string Text(std::string_view name, std::string_view formDefault = {}) const {
    if (list_.Contains(name)) return list_.ReadText(name);
    return FactoryValues().ReadText(name, formDefault);
  }
  std::int64_t Integer(std::string_view name, std::int64_t formDefault) const {
    return list_.ReadInteger(name, FactoryValues().ReadInteger(name, formDefault));
  }
  bool Flag(std::string_view name, bool formDefault = false) const { return Integer(name, formDefault) != 0; }

 private:
  const ValueList& list_;
};

// An edit field's text as loading sets it: control characters become
// blanks; a field with a length limit keeps that many characters.
std::string FieldText(std::string bytes, std::size_t maxLength = 0) {
  std::replace_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  if (maxLength > 0 && bytes.size() > maxLength) bytes.resize(maxLength);
  return bytes;
}

std::string Dotted(std::int64_t value) {
  const auto address = static_cast<std::uint32_t>(value);
  return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
         std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

// What a reaction code sends: bits 3-4 GPRS; bits 0-2 the CLIP/SMS kind
// (1 CLIP, 2 CLIP then SMS, 3 CLIP or else SMS, 4 SMS).
struct ReactionFlagSet {
  bool gprs = false, clip = false, sms = false;
  bool Any() const { return gprs || clip || sms; }
};
ReactionFlagSet ReactionFlags(int code) {
  const int kind = code & 7;
  return {(code & 0x18) != 0, kind >= 1 && kind <= 3, kind >= 2 && kind <= 4};
}

// Compared on the full value: a code beyond the int range matches nothing.
int CodeIndex(std::span<const TCodeItem> items, std::int64_t code) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Code == code) return static_cast<int>(i);
  }
  return -1;
}

bool IsReport(std::int64_t id) {
  return (id >= 0x40 && id <= 0x47) || (id >= 0x60 && id <= 0x67) || id == 0x5E || id == 0x5F || id == 0x7E ||
         id == 0x7F || id == 0x80;
}

struct Station {
  int reportId = 0;
  std::string number;  // Windows-1250
};

struct Report {
  std::string box;  // empty for the test
  std::string code;
  std::string phones;
  int id = 0;
};

}  // namespace

namespace {

// The fields the editor reads as numbers: everything but its text fields.
bool IsNumberField(std::string_view name) {
  if (name.starts_with("cb") || name.starts_with("cm") || name.starts_with("rb") || name.starts_with("rg")) {
    return true;
  }
  std::string_view stem = name;
  while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
  for (const SpinRange& r : kSpins) {
    if (r.stem == stem) return true;
  }
  return stem == "edRemoteIP" || name == "edUser1IP" || name == "edUser2IP";
}

// Loading stops at the first value that is no number where the editor
// needs one, in the order it loads the fields, then the phone list.
void CheckNumbers(const ValueList& list) {
  for (std::string_view name : FileFieldOrder()) {
    if (IsNumberField(name)) list.ReadInteger(name, 0);
  }
  for (int n = 1; n <= kStations; ++n) list.ReadInteger(Numbered("cmSBOpis", n), 0);
}

}  // namespace

ValueListPrintoutSource::ValueListPrintoutSource(const ValueList& list) {
  CheckNumbers(list);
  const Loaded loaded(list);
  auto setText = [this](const std::string& name, const std::string& cp1250) {
    shown_[name].text = Cp1250ToUtf8(cp1250);
  };
  auto setFlag = [this](const std::string& name, bool on) { shown_[name].text.assign(1, on ? 'X' : '-'); };
  auto setChoice = [this](const std::string& name, int index, std::span<const std::string_view> items) {
    Shown& s = shown_[name];
    s.index = index;
    s.text = index >= 0 && index < static_cast<int>(items.size()) ? std::string(items[index]) : std::string();
  };
  auto spin = [&](const std::string& name) {
    std::string_view stem = name;
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
    for (const SpinRange& r : kSpins) {
      if (r.stem == stem) {
        return static_cast<int>(std::clamp<std::int64_t>(loaded.Integer(name, r.min), r.min, r.max));
      }
    }
    return static_cast<int>(loaded.Integer(name, 0));
  };
  auto setNumber = [this](const std::string& name, int value) {
    shown_[name].index = value;
    shown_[name].text = std::to_string(value);
  };

  // Mode and the parameters page.
  const std::span<const TCodeItem> modes = CommunicationModeList();
  int mode = CodeIndex(modes, loaded.Integer("rgTrybKom", 2));
  if (mode < 0) mode = 0;
  gprs_ = modes[mode].Code != 0;
  shown_["rgTrybKom"] = {std::string(modes[mode].Text), mode, true};
  for (const char* name : {"edKonto", "edNrTech", "edSMSCenter", "edNazwaAPN1", "edUzytkownikAPN1", "edHasloAPN1",
                           "edNazwaAPN2", "edUzytkownikAPN2", "edHasloAPN2"}) {
    setText(name, FieldText(loaded.Text(name)));
  }
  setText("edPIN", FieldText(loaded.Text("edPIN"), 4));
  std::string key = FieldText(loaded.Text("edCipherKey"), 32);
  key.insert(0, 32 - key.size(), '0');
  setText("edCipherKey", key);
  setText("edKodDostepu",
          FieldText(list.Contains("CACode") ? list.ReadText("CACode") : FactoryValues().ReadText("CACode"), 4));
  for (const char* name : {"cbMSISDN", "cbUzyjAPN2", "cbUseCipher1", "cbUseCipher2", "cbRoaming", "cbTestOnRing"}) {
    setFlag(name, loaded.Flag(name));
  }
  for (const char* name : {"edRemoteIP1", "edRemoteIP2", "edUser1IP", "edUser2IP"}) {
    setText(name, Dotted(loaded.Integer(name, 0)));
  }
  for (const char* name : {"edRemotePort1", "edRemotePort2", "edIntGPRS", "edLocalPort", "edUser1Port"}) {
    setNumber(name, spin(name));
  }
  for (const char* name : {"cmAPNProto1", "cmAPNProto2", "cmRodzPow", "cmRodzPowGPRS", "cmDlugoscCLIP"}) {
    const std::span<const std::string_view> items = EditorItems(name);
    const std::int64_t index = loaded.Integer(name, -1);
    setChoice(name, index >= 0 && index < static_cast<std::int64_t>(items.size()) ? static_cast<int>(index) : -1,
              items);
  }
  for (const char* name : {"rbAccessSrv", "rbAccessCln"}) {
    const std::span<const std::string_view> items = EditorItems(name);
    const std::int64_t index = loaded.Integer(name, -1);
    // A radio group takes the nearest end of its items.
    setChoice(name, index < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(index, items.size() - 1)), items);
  }
  shown_["paMSISDN"].visible = false;
  shown_["paAPN2"].visible = shown_["cbUzyjAPN2"].text == "X";

  // Input lines, as loaded (reactions from the full GPRS list).
  const std::span<const TCodeItem> allReactions = GprsReactionList();
  std::array<int, kInputs + 1> reaction{};
  std::vector<Report> reports;
  for (int n = 1; n <= kInputs; ++n) {
    setText(Numbered("edWeOpis", n), FieldText(loaded.Text(Numbered("edWeOpis", n))));
    const std::span<const std::string_view> types = EditorItems("cmWeTyp");
    const std::int64_t type = loaded.Integer(Numbered("cmWeTyp", n), -1);
    setChoice(Numbered("cmWeTyp", n), type >= 0 && type < 2 ? static_cast<int>(type) : -1, types);
    setNumber(Numbered("edWePob", n), spin(Numbered("edWePob", n)));
    setNumber(Numbered("edWeWyz", n), spin(Numbered("edWeWyz", n)));
    const int index = CodeIndex(allReactions, loaded.Integer(Numbered("cmWeRR", n), 0));
    reaction[n] = allReactions[std::max(index, 0)].Code;
    reports.push_back({Numbered("cbAlarm", n), FieldText(loaded.Text(Numbered("edSBLongWeA", n))), {}, AlarmId(n)});
    reports.push_back({Numbered("cbPowrot", n), FieldText(loaded.Text(Numbered("edSBLongWeP", n))), {}, ReturnId(n)});
  }
  for (const PowerReport& p : kPower) reports.push_back({p.box, FieldText(loaded.Text(p.code)), {}, p.id});
  reports.push_back({{}, FieldText(loaded.Text("edSBKod8")), {}, kTestId});
  // The boxes' own values give way to the numbers and codes after loading.
  std::map<std::string, bool> ticked;
  auto report = [&reports](std::string_view box) -> Report& {
    return *std::find_if(reports.begin(), reports.end(), [box](const Report& r) { return r.box == box; });
  };
  // A report code left empty where it is used takes its default; where it
  // is not used it is cleared.
  auto applyDefaultCode = [&](std::string& code, std::string_view field, bool used) {
    if (!used) {
      code.clear();
    } else if (code.empty()) {
      code = ReadDefault(field);
    }
  };
  auto codeField = [](int id) {
    if (id == kTestId) return std::string("edSBKod8");
    for (const PowerReport& p : kPower) {
      if (p.id == id) return std::string(p.code);
    }
    return Numbered(id >= 0x60 ? "edSBLongWeP" : "edSBLongWeA", (id & 0x1F) + 1);
  };
  auto phoneField = [](int id) {
    if (id == kTestId) return std::string("edSBNumTest");
    for (const PowerReport& p : kPower) {
      if (p.id == id) return std::string(p.phones);
    }
    return Numbered(id >= 0x60 ? "edSBNumP" : "edSBNumA", (id & 0x1F) + 1);
  };
  // What the rule of an input line does to its two reports.
  auto refreshLine = [&](int n) {
    const ReactionFlagSet f = ReactionFlags(reaction[n]);
    for (const std::string& box : {Numbered("cbAlarm", n), Numbered("cbPowrot", n)}) {
      Report& r = report(box);
      if (!f.Any()) ticked[box] = false;
      applyDefaultCode(r.code, codeField(r.id), (f.gprs || f.sms) && ticked[box]);
      if (!((f.clip || f.sms) && ticked[box])) r.phones.clear();
    }
  };

  // "Bez zabezpieczeń" ticked in the list applies its values when it is
  // loaded: after the protection fields, before the input lines (file field
  // order). The lines then still hold the factory values: no reaction, so
  // their codes are cleared and their trigger counts set to 0; what the
  // list names for them is loaded afterwards.
  std::array<int, kInputs + 1> wyz{};
  for (int n = 1; n <= kInputs; ++n) wyz[n] = shown_[Numbered("edWeWyz", n)].index;
  int reset = spin("edResetIlWyzw"), blocking = spin("edCzestSMS"), tries = spin("edHBIlPow");
  int maxSms = spin("edMaxSMS");
  const bool noProtections = list.ReadFlag("cbBezZabezp", false);
  if (noProtections) {
    reset = 1;
    blocking = 0;
    tries = 10;
    maxSms = 255;
    for (int n = 1; n <= kInputs; ++n) {
      if (!list.Contains(Numbered("edWeWyz", n))) wyz[n] = 0;
    }
    for (Report& r : reports) {
      if (r.id < 0x40 || r.id >= 0x68 || (r.id >= 0x48 && r.id < 0x60)) continue;
      if (!list.Contains(codeField(r.id))) r.code.clear();
    }
  }
  setFlag("cbBezZabezp", noProtections);

  // The phone list entries.
  std::array<Station, kStations + 1> stations{};
  for (int n = 1; n <= kStations; ++n) {
    // Only the codes of real reports put a number into a phone field.
    const std::int64_t id = list.ReadInteger(Numbered("cmSBOpis", n), 0);
    stations[n].reportId = IsReport(id) ? static_cast<int>(id) : 0;
    stations[n].number = list.ReadText(Numbered("edStacja", n)).substr(0, kStationText);
  }
  auto numbersOf = [&stations](int id) {
    std::string joined;
    for (int n = 1; n <= kStations; ++n) {
      if (stations[n].reportId != id) continue;
      if (!joined.empty()) joined += ", ";
      joined += stations[n].number;
    }
    return joined;
  };

  // After loading: phone fields from the entries, boxes from numbers and codes.
  for (Report& r : reports) {
    const std::string numbers = numbersOf(r.id);
    if (!r.box.empty()) ticked[r.box] = !numbers.empty() || !r.code.empty();
    r.phones = numbers;
  }
  // The mode re-lists the reactions; one the mode does not offer is none.
  std::array<std::string, kInputs + 1> reactionText;
  for (int n = 1; n <= kInputs; ++n) {
    const std::span<const TCodeItem> offered = gprs_ ? GprsReactionList() : ClipSmsReactionList();
    const int index = CodeIndex(offered, reaction[n]);
    reaction[n] = index >= 0 ? offered[index].Code : 0;
    reactionText[n] = index >= 0 ? std::string(offered[index].Text) : std::string();
    shown_[Numbered("cmWeRR", n)] = {reactionText[n], index, true};
    refreshLine(n);
  }
  for (const char* name : {"cmRodzPowGPRS", "laRodzPowGPRS", "gbTestGPRS", "gbDownloading", "paParams3"}) {
    shown_[name].visible = gprs_;
  }
  shown_["laSBNumV"].text = gprs_ ? "GPRS/SMS" : "SMS";
  // The tests.
  if (!gprs_) setChoice("cmRodzPowGPRS", 0, EditorItems("cmRodzPowGPRS"));
  const int kind = shown_["cmRodzPow"].index;
  const bool bySms = kind > 1;
  const bool byClip = kind >= 1 && kind <= 3;
  Report& test = reports.back();
  if (!(bySms || byClip || shown_["cbTestOnRing"].text == "X")) test.phones.clear();
  applyDefaultCode(test.code, "edSBKod8", bySms);
  // Power reports.
  for (const PowerReport& p : kPower) {
    Report& r = report(p.box);
    applyDefaultCode(r.code, p.code, ticked[r.box]);
    if (!ticked[r.box]) r.phones.clear();
  }
  for (const Report& r : reports) {
    if (!r.box.empty()) setFlag(r.box, ticked[r.box]);
    setText(codeField(r.id), r.code);
    setText(phoneField(r.id), r.phones);
  }

  // Bounds that follow other fields.
  int largest = 0;
  for (int n = 1; n <= kInputs; ++n) {
    largest = std::max(largest, wyz[n]);
    setNumber(Numbered("edWeWyz", n), wyz[n]);
  }
  setNumber("edResetIlWyzw", reset);
  setNumber("edCzestSMS", blocking);
  setNumber("edHBIlPow", tries);
  setNumber("edMaxSMS", std::max(maxSms, largest));
  const int hours = spin("edHBGodz"), hoursGprs = spin("edHBGodzGPRS");
  setNumber("edHBGodz", hours);
  setNumber("edHBGodzGPRS", hoursGprs);
  setNumber("edHBMin", std::max(spin("edHBMin"), hours == 0 ? 1 : 0));
  setNumber("edHBMinGPRS", std::max(spin("edHBMinGPRS"), hoursGprs == 0 ? 1 : 0));

  // Outputs.
  for (int n = 1; n <= 4; ++n) {
    const std::span<const std::string_view> kinds = EditorItems("cmWyMonoBi");
    const std::int64_t index = loaded.Integer(Numbered("cmWyMonoBi", n), -1);
    setChoice(Numbered("cmWyMonoBi", n), index >= 0 && index < 2 ? static_cast<int>(index) : -1, kinds);
    setNumber(Numbered("edWyCzas", n), spin(Numbered("edWyCzas", n)));
  }
}

const ValueListPrintoutSource::Shown* ValueListPrintoutSource::Find(std::string_view name) const {
  const auto it = shown_.find(name);
  return it == shown_.end() ? nullptr : &it->second;
}

std::string ValueListPrintoutSource::CaptionText(std::string_view control) const {
  const std::string_view own = EditorOwnCaption(control);
  return std::string(own.empty() ? EditorCaption(control) : own);
}

std::string ValueListPrintoutSource::Caption(std::string_view name) const {
  if (name == "laSBNumV") return Find(name)->text;
  const std::string_view own = EditorOwnCaption(name);
  return std::string(own.empty() ? EditorCaption(name) : own);
}

std::string ValueListPrintoutSource::ValueText(std::string_view control) const {
  const Shown* s = Find(control);
  return s != nullptr ? s->text : std::string();
}

bool ValueListPrintoutSource::Visible(std::string_view control) const {
  const Shown* s = Find(control);
  return s == nullptr || s->visible;
}

int ValueListPrintoutSource::ItemIndex(std::string_view control) const {
  const Shown* s = Find(control);
  return s != nullptr ? s->index : -1;
}

int ValueListPrintoutSource::Number(std::string_view control) const {
  const Shown* s = Find(control);
  return s != nullptr ? s->index : 0;
}

}  // namespace tarvek
