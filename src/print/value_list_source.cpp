// The printout's view of a configuration file, computed as the editor
// would show it after loading the list.
#include "print/value_list_source.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "config/builtin_values.h"
#include "config/file_field_order.h"
#include "config/parameter_display.h"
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

std::string CodeField(int id) {
  if (id == kTestId) return "edSBKod8";
  for (const PowerReport& p : kPower) {
    if (p.id == id) return p.code;
  }
  return Numbered(id >= 0x60 ? "edSBLongWeP" : "edSBLongWeA", (id & 0x1F) + 1);
}

std::string PhoneField(int id) {
  if (id == kTestId) return "edSBNumTest";
  for (const PowerReport& p : kPower) {
    if (p.id == id) return p.phones;
  }
  return Numbered(id >= 0x60 ? "edSBNumP" : "edSBNumA", (id & 0x1F) + 1);
}

bool IsInputReport(int id) { return (id >= 0x40 && id < 0x48) || (id >= 0x60 && id < 0x68); }

// A report code left empty where it is used takes its default; where it is
// not used it is cleared.
void ApplyDefaultCode(std::string& code, std::string_view field, bool used) {
  if (!used) {
    code.clear();
  } else if (code.empty()) {
    code = ReadDefault(field);
  }
}

// The editor's loading of a list, step by step, into the controls' texts.
class Loader {
 public:
  Loader(const ValueList& list, ShownControls& shown) : list_(list), loaded_(list), shown_(shown) {}

  bool Run() {
    CheckNumbers(list_);
    LoadParametersPage();
    LoadInputLines();
    LoadProtections();
    ReadPhoneList();
    RefreshReports();
    RefreshTests();
    RefreshPowerReports();
    StoreReports();
    ApplyBounds();
    LoadOutputs();
    return gprs_;
  }

 private:
  void SetText(const std::string& name, const std::string& cp1250) { shown_[name].text = Cp1250ToUtf8(cp1250); }
  void SetFlag(const std::string& name, bool on) { shown_[name].text.assign(1, on ? 'X' : '-'); }
  void SetChoice(const std::string& name, int index, std::span<const std::string_view> items) {
    ShownControl& s = shown_[name];
    s.index = index;
    s.text = index >= 0 && index < static_cast<int>(items.size()) ? std::string(items[index]) : std::string();
  }
  // A combo box: an index beyond its items chooses none.
  void LoadCombo(const std::string& name, std::span<const std::string_view> items) {
    const std::int64_t index = loaded_.Integer(name, -1);
    SetChoice(name, index >= 0 && index < static_cast<std::int64_t>(items.size()) ? static_cast<int>(index) : -1,
              items);
  }
  void SetNumber(const std::string& name, int value) {
    shown_[name].index = value;
    shown_[name].text = std::to_string(value);
  }
  // A spin edit's value within its bounds while loading.
  int Spin(const std::string& name) const {
    std::string_view stem = name;
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
    for (const SpinRange& r : kSpins) {
      if (r.stem == stem) {
        return static_cast<int>(std::clamp<std::int64_t>(loaded_.Integer(name, r.min), r.min, r.max));
      }
    }
    return static_cast<int>(loaded_.Integer(name, 0));
  }
  Report& ReportOf(std::string_view box) {
    return *std::find_if(reports_.begin(), reports_.end(), [box](const Report& r) { return r.box == box; });
  }

  void LoadParametersPage();
  void LoadInputLines();
  void LoadProtections();
  void ReadPhoneList();
  void RefreshReports();
  void RefreshInputLine(int n);
  void RefreshTests();
  void RefreshPowerReports();
  void StoreReports();
  void ApplyBounds();
  void LoadOutputs();

  const ValueList& list_;
  const Loaded loaded_;
  ShownControls& shown_;
  bool gprs_ = true;
  std::array<int, kInputs + 1> reaction_{};  // codes, from 1
  std::array<int, kInputs + 1> wyz_{};
  int reset_ = 0, blocking_ = 0, tries_ = 0, maxSms_ = 0;
  std::vector<Report> reports_;
  std::map<std::string, bool> ticked_;
  std::array<Station, kStations + 1> stations_{};
};

void Loader::LoadParametersPage() {
  const std::span<const TCodeItem> modes = CommunicationModeList();
  int mode = CodeIndex(modes, loaded_.Integer("rgTrybKom", 2));
  if (mode < 0) mode = 0;
  gprs_ = modes[mode].Code != 0;
  shown_["rgTrybKom"] = {std::string(modes[mode].Text), mode, true};
  for (const char* name : {"edKonto", "edNrTech", "edSMSCenter", "edNazwaAPN1", "edUzytkownikAPN1", "edHasloAPN1",
                           "edNazwaAPN2", "edUzytkownikAPN2", "edHasloAPN2"}) {
    SetText(name, FieldText(loaded_.Text(name)));
  }
  SetText("edPIN", FieldText(loaded_.Text("edPIN"), 4));
  std::string key = FieldText(loaded_.Text("edCipherKey"), 32);
  key.insert(0, 32 - key.size(), '0');
  SetText("edCipherKey", key);
  SetText("edKodDostepu",
          FieldText(list_.Contains("CACode") ? list_.ReadText("CACode") : FactoryValues().ReadText("CACode"), 4));
  for (const char* name : {"cbMSISDN", "cbUzyjAPN2", "cbUseCipher1", "cbUseCipher2", "cbRoaming", "cbTestOnRing"}) {
    SetFlag(name, loaded_.Flag(name));
  }
  for (const char* name : {"edRemoteIP1", "edRemoteIP2", "edUser1IP", "edUser2IP"}) {
    SetText(name, Dotted(loaded_.Integer(name, 0)));
  }
  for (const char* name : {"edRemotePort1", "edRemotePort2", "edIntGPRS", "edLocalPort", "edUser1Port"}) {
    SetNumber(name, Spin(name));
  }
  for (const char* name : {"cmAPNProto1", "cmAPNProto2", "cmRodzPow", "cmRodzPowGPRS", "cmDlugoscCLIP"}) {
    LoadCombo(name, EditorItems(name));
  }
  for (const char* name : {"rbAccessSrv", "rbAccessCln"}) {
    const std::span<const std::string_view> items = EditorItems(name);
    const std::int64_t index = loaded_.Integer(name, -1);
    // A radio group takes the nearest end of its items.
    SetChoice(name, index < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(index, items.size() - 1)), items);
  }
  shown_["paMSISDN"].visible = false;
  shown_["paAPN2"].visible = shown_["cbUzyjAPN2"].text == "X";
}

// As loaded: reactions from the full GPRS list the editor offers then.
void Loader::LoadInputLines() {
  const std::span<const TCodeItem> allReactions = GprsReactionList();
  for (int n = 1; n <= kInputs; ++n) {
    SetText(Numbered("edWeOpis", n), FieldText(loaded_.Text(Numbered("edWeOpis", n))));
    LoadCombo(Numbered("cmWeTyp", n), EditorItems("cmWeTyp"));
    SetNumber(Numbered("edWePob", n), Spin(Numbered("edWePob", n)));
    wyz_[n] = Spin(Numbered("edWeWyz", n));
    const int index = CodeIndex(allReactions, loaded_.Integer(Numbered("cmWeRR", n), 0));
    reaction_[n] = allReactions[std::max(index, 0)].Code;
    reports_.push_back({Numbered("cbAlarm", n), FieldText(loaded_.Text(Numbered("edSBLongWeA", n))), {}, AlarmId(n)});
    reports_.push_back({Numbered("cbPowrot", n), FieldText(loaded_.Text(Numbered("edSBLongWeP", n))), {}, ReturnId(n)});
  }
  for (const PowerReport& p : kPower) reports_.push_back({p.box, FieldText(loaded_.Text(p.code)), {}, p.id});
  reports_.push_back({{}, FieldText(loaded_.Text("edSBKod8")), {}, kTestId});
}

// "Bez zabezpieczeń" ticked in the list applies its values when it is
// loaded: after the protection fields, before the input lines (file field
// order). The lines then still hold the factory values: no reaction, so
// their codes are cleared and their trigger counts set to 0; what the list
// names for them is loaded afterwards.
void Loader::LoadProtections() {
  reset_ = Spin("edResetIlWyzw");
  blocking_ = Spin("edCzestSMS");
  tries_ = Spin("edHBIlPow");
  maxSms_ = Spin("edMaxSMS");
  const bool noProtections = list_.ReadFlag("cbBezZabezp", false);
  SetFlag("cbBezZabezp", noProtections);
  if (!noProtections) return;
  reset_ = 1;
  blocking_ = 0;
  tries_ = 10;
  maxSms_ = 255;
  for (int n = 1; n <= kInputs; ++n) {
    if (!list_.Contains(Numbered("edWeWyz", n))) wyz_[n] = 0;
  }
  for (Report& r : reports_) {
    if (IsInputReport(r.id) && !list_.Contains(CodeField(r.id))) r.code.clear();
  }
}

void Loader::ReadPhoneList() {
  for (int n = 1; n <= kStations; ++n) {
    // Only the codes of real reports put a number into a phone field.
    const std::int64_t id = list_.ReadInteger(Numbered("cmSBOpis", n), 0);
    stations_[n].reportId = IsReportId(id) ? static_cast<int>(id) : 0;
    stations_[n].number = list_.ReadText(Numbered("edStacja", n)).substr(0, kStationText);
  }
}

// After loading: phone fields from the entries, boxes from numbers and
// codes; then the mode re-lists the reactions (one the mode does not offer
// is none) and every line's rule runs.
void Loader::RefreshReports() {
  for (Report& r : reports_) {
    r.phones.clear();
    for (int n = 1; n <= kStations; ++n) {
      if (stations_[n].reportId != r.id) continue;
      if (!r.phones.empty()) r.phones += ", ";
      r.phones += stations_[n].number;
    }
    if (!r.box.empty()) ticked_[r.box] = !r.phones.empty() || !r.code.empty();
  }
  const std::span<const TCodeItem> offered = gprs_ ? GprsReactionList() : ClipSmsReactionList();
  for (int n = 1; n <= kInputs; ++n) {
    const int index = CodeIndex(offered, reaction_[n]);
    reaction_[n] = index >= 0 ? offered[index].Code : 0;
    shown_[Numbered("cmWeRR", n)] = {index >= 0 ? std::string(offered[index].Text) : std::string(), index, true};
    RefreshInputLine(n);
  }
  for (const char* name : {"cmRodzPowGPRS", "laRodzPowGPRS", "gbTestGPRS", "gbDownloading", "paParams3"}) {
    shown_[name].visible = gprs_;
  }
  shown_["laSBNumV"].text = gprs_ ? "GPRS/SMS" : "SMS";
}

// An inactive line unticks its reports; a code is used by GPRS and SMS
// reactions, phones by CLIP and SMS ones.
void Loader::RefreshInputLine(int n) {
  const ReactionFlagSet f = ReactionFlags(reaction_[n]);
  for (const std::string& box : {Numbered("cbAlarm", n), Numbered("cbPowrot", n)}) {
    Report& r = ReportOf(box);
    if (!f.Any()) ticked_[box] = false;
    ApplyDefaultCode(r.code, CodeField(r.id), (f.gprs || f.sms) && ticked_[box]);
    if (!((f.clip || f.sms) && ticked_[box])) r.phones.clear();
  }
}

void Loader::RefreshTests() {
  if (!gprs_) SetChoice("cmRodzPowGPRS", 0, EditorItems("cmRodzPowGPRS"));
  const int kind = shown_["cmRodzPow"].index;
  const bool bySms = kind > 1;
  const bool byClip = kind >= 1 && kind <= 3;
  Report& test = reports_.back();
  if (!(bySms || byClip || shown_["cbTestOnRing"].text == "X")) test.phones.clear();
  ApplyDefaultCode(test.code, "edSBKod8", bySms);
}

void Loader::RefreshPowerReports() {
  for (const PowerReport& p : kPower) {
    Report& r = ReportOf(p.box);
    ApplyDefaultCode(r.code, p.code, ticked_[r.box]);
    if (!ticked_[r.box]) r.phones.clear();
  }
}

void Loader::StoreReports() {
  for (const Report& r : reports_) {
    if (!r.box.empty()) SetFlag(r.box, ticked_[r.box]);
    SetText(CodeField(r.id), r.code);
    SetText(PhoneField(r.id), r.phones);
  }
}

// Bounds that follow other fields, applied once everything is in.
void Loader::ApplyBounds() {
  int largest = 0;
  for (int n = 1; n <= kInputs; ++n) {
    largest = std::max(largest, wyz_[n]);
    SetNumber(Numbered("edWeWyz", n), wyz_[n]);
  }
  SetNumber("edResetIlWyzw", reset_);
  SetNumber("edCzestSMS", blocking_);
  SetNumber("edHBIlPow", tries_);
  SetNumber("edMaxSMS", std::max(maxSms_, largest));
  const int hours = Spin("edHBGodz"), hoursGprs = Spin("edHBGodzGPRS");
  SetNumber("edHBGodz", hours);
  SetNumber("edHBGodzGPRS", hoursGprs);
  SetNumber("edHBMin", std::max(Spin("edHBMin"), hours == 0 ? 1 : 0));
  SetNumber("edHBMinGPRS", std::max(Spin("edHBMinGPRS"), hoursGprs == 0 ? 1 : 0));
}

void Loader::LoadOutputs() {
  for (int n = 1; n <= 4; ++n) {
    LoadCombo(Numbered("cmWyMonoBi", n), EditorItems("cmWyMonoBi"));
    SetNumber(Numbered("edWyCzas", n), Spin(Numbered("edWyCzas", n)));
  }
}

}  // namespace

ValueListPrintoutSource::ValueListPrintoutSource(const ValueList& list) {
  gprs_ = Loader(list, shown_).Run();
}

const ShownControl* ValueListPrintoutSource::Find(std::string_view name) const {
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
  const ShownControl* s = Find(control);
  return s != nullptr ? s->text : std::string();
}

bool ValueListPrintoutSource::Visible(std::string_view control) const {
  const ShownControl* s = Find(control);
  return s == nullptr || s->visible;
}

int ValueListPrintoutSource::ItemIndex(std::string_view control) const {
  const ShownControl* s = Find(control);
  return s != nullptr ? s->index : -1;
}

int ValueListPrintoutSource::Number(std::string_view control) const {
  const ShownControl* s = Find(control);
  return s != nullptr ? s->index : 0;
}

}  // namespace tarvek
