// Opening a configuration without widgets: every rule the editor applies to
// a list it loads that depends only on the values, in the editor's order.
// The window, the printout and the command line all open through here.
#include "config/opened_configuration.h"

#include <algorithm>
#include <array>
#include <span>

#include "config/builtin_values.h"
#include "config/configuration_header.h"
#include "config/editor_captions.h"
#include "config/file_field_order.h"
#include "config/parameter_display.h"
#include "config/parameter_map.h"
#include "text/format_at.h"

namespace tarvek {

namespace {

constexpr int kInputs = 8;
constexpr int kOutputs = 4;

constexpr std::size_t kStationText = 19;

std::string Numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

std::string_view Stem(std::string_view name) {
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
  return name;
}

struct SpinRange {
  std::string_view stem;
  int min, max;
};
// Bounds of the spin edits while a configuration is loaded (the ones that
// follow other fields are relaxed then and applied at the end).
constexpr SpinRange kSpins[] = {
    {"edWePob", 1, 100},        {"edWeWyz", 0, 255},      {"edOpRapZas", 5, 255},     {"edWyCzas", 1, 9999},
    {"edResetIlWyzw", 1, 24},   {"edCzestSMS", 0, 9},     {"edHBIlPow", 1, 10},       {"edMaxSMS", 0, 255},
    {"edHBGodz", 0, 999},       {"edHBMin", 0, 59},       {"edHBGodzGPRS", 0, 999},   {"edHBMinGPRS", 0, 59},
    {"edRemotePort", 0, 65535}, {"edIntGPRS", 30, 255},   {"edLocalPort", 0, 65535},  {"edUser1Port", 1024, 65535},
};

const SpinRange* SpinOf(std::string_view name) {
  for (const SpinRange& r : kSpins) {
    if (r.stem == Stem(name)) return &r;
  }
  return nullptr;
}

bool IsAddressField(std::string_view name) {
  return Stem(name) == "edRemoteIP" || name == "edUser1IP" || name == "edUser2IP";
}

// The fields the editor reads as numbers: everything but its text fields.
bool IsNumberField(std::string_view name) {
  if (name.starts_with("cb") || name.starts_with("cm") || name.starts_with("rb") || name.starts_with("rg")) {
    return true;
  }
  return SpinOf(name) != nullptr || IsAddressField(name);
}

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

// An edit field's text as loading sets it: control characters become
// blanks; a field with a length limit keeps that many characters.
std::string FieldText(std::string bytes, std::size_t maxLength = 0) {
  std::replace_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  if (maxLength > 0 && bytes.size() > maxLength) bytes.resize(maxLength);
  return bytes;
}

// A report code left empty where it is used takes its default; where it is
// not used it is cleared.
void ApplyDefaultCode(std::string& code, std::string_view field, bool used) {
  if (!used) {
    code.clear();
  } else if (code.empty()) {
    code = ReadDefault(field);
  }
}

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

// Loading stops at the first value that is no number where the editor
// needs one, in the order it loads the fields, then the phone list.
void CheckNumbers(const ValueList& list) {
  for (std::string_view name : FileFieldOrder()) {
    if (IsNumberField(name)) list.ReadInteger(name, 0);
  }
  for (int n = 1; n <= kPhoneListSize; ++n) list.ReadInteger(Numbered("cmSBOpis", n), 0);
}

struct Report {
  std::string box;  // empty for the test
  std::string code;
  std::string phones;
  int id = 0;
};

// The editor's loading of a list, step by step, into its fields' values.
class Opener {
 public:
  Opener(const ValueList& list, OpenedConfiguration& opened) : list_(list), loaded_(list), opened_(opened) {}

  void Run() {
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
    LoadTheRest();
    opened_.gprs = gprs_;
  }

 private:
  OpenedField& Field(const std::string& name, OpenedKind kind) {
    OpenedField& f = opened_.fields[name];
    f.kind = kind;
    return f;
  }
  void SetText(const std::string& name, std::string cp1250) { Field(name, OpenedKind::Text).text = std::move(cp1250); }
  void SetFlag(const std::string& name, bool on) { Field(name, OpenedKind::Flag).value = on ? 1 : 0; }
  void SetChoice(const std::string& name, int index) { Field(name, OpenedKind::Choice).value = index; }
  void SetNumber(const std::string& name, int value) { Field(name, OpenedKind::Number).value = value; }
  void SetCode(const std::string& name, int code, int index) {
    OpenedField& f = Field(name, OpenedKind::Code);
    f.value = code;
    f.index = index;
  }
  // A combo box: an index beyond its items chooses none.
  void LoadCombo(const std::string& name) {
    const auto count = static_cast<std::int64_t>(EditorItems(name).size());
    const std::int64_t index = loaded_.Integer(name, -1);
    SetChoice(name, index >= 0 && index < count ? static_cast<int>(index) : -1);
  }
  // A spin edit's value within its bounds while loading.
  int Spin(const std::string& name) const {
    if (const SpinRange* r = SpinOf(name)) {
      return static_cast<int>(std::clamp<std::int64_t>(loaded_.Integer(name, r->min), r->min, r->max));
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
  void LoadTheRest();
  void ClearPhones(Report& r);

  const ValueList& list_;
  const Loaded loaded_;
  OpenedConfiguration& opened_;
  bool gprs_ = true;
  std::array<int, kInputs + 1> reaction_{};  // codes, from 1
  std::array<int, kInputs + 1> wyz_{};
  int reset_ = 0, blocking_ = 0, tries_ = 0, maxSms_ = 0;
  std::vector<Report> reports_;
  std::map<std::string, bool> ticked_;
};

void Opener::LoadParametersPage() {
  const std::span<const TCodeItem> modes = CommunicationModeList();
  int mode = CodeIndex(modes, loaded_.Integer("rgTrybKom", 2));
  if (mode < 0) mode = 0;
  gprs_ = modes[mode].Code != 0;
  SetCode("rgTrybKom", modes[mode].Code, mode);
  for (const char* name : {"edKonto", "edNrTech", "edSMSCenter", "edNazwaAPN1", "edUzytkownikAPN1", "edHasloAPN1",
                           "edNazwaAPN2", "edUzytkownikAPN2", "edHasloAPN2"}) {
    SetText(name, FieldText(loaded_.Text(name)));
  }
  SetText("edPIN", FieldText(loaded_.Text("edPIN"), 4));
  std::string key = FieldText(loaded_.Text("edCipherKey"), 32);
  key.insert(0, 32 - key.size(), '0');
  SetText("edCipherKey", key);
  opened_.accessCode =
      FieldText(list_.Contains("CACode") ? list_.ReadText("CACode") : FactoryValues().ReadText("CACode"), 4);
  for (const char* name : {"cbMSISDN", "cbUzyjAPN2", "cbUseCipher1", "cbUseCipher2", "cbRoaming", "cbTestOnRing"}) {
    SetFlag(name, loaded_.Flag(name));
  }
  // Addresses from 128.0.0.0 up arrive negative from the image codec; the
  // low 32 bits are the same address.
  for (const char* name : {"edRemoteIP1", "edRemoteIP2", "edUser1IP", "edUser2IP"}) {
    Field(name, OpenedKind::Address).value = loaded_.Integer(name, 0) & 0xFFFFFFFF;
  }
  for (const char* name : {"edRemotePort1", "edRemotePort2", "edIntGPRS", "edLocalPort", "edUser1Port"}) {
    SetNumber(name, Spin(name));
  }
  for (const char* name : {"cmAPNProto1", "cmAPNProto2", "cmRodzPow", "cmRodzPowGPRS", "cmDlugoscCLIP"}) {
    LoadCombo(name);
  }
  for (const char* name : {"rbAccessSrv", "rbAccessCln"}) {
    const auto count = static_cast<std::int64_t>(EditorItems(name).size());
    const std::int64_t index = loaded_.Integer(name, -1);
    // A radio group takes the nearest end of its items.
    SetChoice(name, index < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(index, count - 1)));
  }
}

// As loaded: reactions from the full GPRS list the editor offers then.
void Opener::LoadInputLines() {
  const std::span<const TCodeItem> allReactions = GprsReactionList();
  for (int n = 1; n <= kInputs; ++n) {
    SetText(Numbered("edWeOpis", n), FieldText(loaded_.Text(Numbered("edWeOpis", n))));
    LoadCombo(Numbered("cmWeTyp", n));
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
void Opener::LoadProtections() {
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

void Opener::ReadPhoneList() { opened_.stations = OpenPhoneList(list_); }

// After loading: phone fields from the entries, boxes from numbers and
// codes; then the mode re-lists the reactions (one the mode does not offer
// is none) and every line's rule runs.
void Opener::RefreshReports() {
  for (Report& r : reports_) {
    r.phones.clear();
    for (const OpenedStation& s : opened_.stations) {
      if (s.reportId != r.id) continue;
      if (!r.phones.empty()) r.phones += ", ";
      r.phones += s.number;
    }
    if (!r.box.empty()) ticked_[r.box] = !r.phones.empty() || !r.code.empty();
  }
  const std::span<const TCodeItem> offered = gprs_ ? GprsReactionList() : ClipSmsReactionList();
  for (int n = 1; n <= kInputs; ++n) {
    const int index = CodeIndex(offered, reaction_[n]);
    reaction_[n] = index >= 0 ? offered[index].Code : 0;
    SetCode(Numbered("cmWeRR", n), reaction_[n], index);
    RefreshInputLine(n);
  }
}

// An inactive line unticks its reports; a code is used by GPRS and SMS
// reactions, phones by CLIP and SMS ones.
void Opener::RefreshInputLine(int n) {
  const ReactionFlagSet f = ReactionFlags(reaction_[n]);
  for (const std::string& box : {Numbered("cbAlarm", n), Numbered("cbPowrot", n)}) {
    Report& r = ReportOf(box);
    if (!f.Any()) ticked_[box] = false;
    ApplyDefaultCode(r.code, CodeField(r.id), (f.gprs || f.sms) && ticked_[box]);
    if (!((f.clip || f.sms) && ticked_[box])) ClearPhones(r);
  }
}

// A report that can reach no phone lets its entries go: they are emptied
// and free for other reports (their names stay).
void Opener::ClearPhones(Report& r) {
  r.phones.clear();
  for (OpenedStation& s : opened_.stations) {
    if (s.reportId != r.id) continue;
    s.number.clear();
    s.active = false;
    s.reportId = 0;
  }
}

void Opener::RefreshTests() {
  if (!gprs_) SetChoice("cmRodzPowGPRS", 0);
  const std::int64_t kind = opened_.fields["cmRodzPow"].value;
  const bool bySms = kind > 1;
  const bool byClip = kind >= 1 && kind <= 3;
  Report& test = reports_.back();
  if (!(bySms || byClip || opened_.fields["cbTestOnRing"].value != 0)) ClearPhones(test);
  ApplyDefaultCode(test.code, "edSBKod8", bySms);
}

void Opener::RefreshPowerReports() {
  for (const PowerReport& p : kPower) {
    Report& r = ReportOf(p.box);
    ApplyDefaultCode(r.code, p.code, ticked_[r.box]);
    if (!ticked_[r.box]) ClearPhones(r);
  }
}

void Opener::StoreReports() {
  for (const Report& r : reports_) {
    if (!r.box.empty()) SetFlag(r.box, ticked_[r.box]);
    SetText(CodeField(r.id), r.code);
    SetText(PhoneField(r.id), r.phones);
  }
}

// Bounds that follow other fields, applied once everything is in.
void Opener::ApplyBounds() {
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

void Opener::LoadOutputs() {
  for (int n = 1; n <= kOutputs; ++n) {
    LoadCombo(Numbered("cmWyMonoBi", n));
    SetNumber(Numbered("edWyCzas", n), Spin(Numbered("edWyCzas", n)));
  }
}

// Stored fields no rule above touches load as the field's kind takes them.
void Opener::LoadTheRest() {
  for (std::string_view view : FileFieldOrder()) {
    const std::string name(view);
    if (opened_.fields.count(name) != 0) continue;
    if (name.starts_with("cb")) {
      SetFlag(name, loaded_.Flag(name));
    } else if (name.starts_with("cm") || name.starts_with("rb") || name.starts_with("rg")) {
      LoadCombo(name);
    } else if (SpinOf(name) != nullptr) {
      SetNumber(name, Spin(name));
    } else {
      SetText(name, FieldText(loaded_.Text(name)));
    }
  }
  for (int n = 1; n <= kPhoneListSize; ++n) {
    const OpenedStation& s = opened_.stations[static_cast<std::size_t>(n - 1)];
    SetNumber(Numbered("cmSBOpis", n), s.active ? s.reportId : 0);
    SetText(Numbered("edStacja", n), s.active ? s.number : std::string());
    SetText(Numbered("edSBNazwa", n), s.active ? s.name : std::string());
  }
}

}  // namespace

const OpenedField* OpenedConfiguration::Find(std::string_view name) const {
  const auto it = fields.find(name);
  return it == fields.end() ? nullptr : &it->second;
}

ValueList OpenedConfiguration::Values() const {
  ValueList list;
  for (const auto& [name, field] : fields) {
    if (field.kind == OpenedKind::Text) {
      list.AddText(name, field.text);
    } else {
      list.AddInteger(name, field.value);
    }
  }
  return list;
}

OpenedConfiguration OpenConfiguration(const ValueList& list) {
  OpenedConfiguration opened;
  Opener(list, opened).Run();
  opened.warnings = FindOpeningWarnings(list);
  bool finished = false;
  try {
    finished = list.ReadFlag("Valid", false);
  } catch (const std::exception&) {
    // A damaged Valid line leaves the configuration unfinished.
  }
  opened.finished = finished && opened.warnings.empty();
  return opened;
}

std::vector<OpenedStation> OpenPhoneList(const ValueList& list) {
  std::vector<OpenedStation> stations(kPhoneListSize);
  for (int n = 1; n <= kPhoneListSize; ++n) {
    OpenedStation& s = stations[static_cast<std::size_t>(n - 1)];
    const std::int64_t id = list.ReadInteger(Numbered("cmSBOpis", n), 0);
    s.active = id != 0;
    s.reportId = IsReportId(id) ? static_cast<int>(id) : 0;
    s.number = list.ReadText(Numbered("edStacja", n)).substr(0, kStationText);
    s.name = list.ReadText(Numbered("edSBNazwa", n)).substr(0, kStationText);
  }
  return stations;
}

OpeningWarnings FindOpeningWarnings(const ValueList& list) {
  OpeningWarnings warnings;
  warnings.missing = MissingStoredLines(list);
  for (int n = 1; n <= kPhoneListSize; ++n) {
    const std::string suffix = std::to_string(n);
    const std::int64_t code = list.ReadInteger("cmSBOpis" + suffix, 0);
    if (code != 0 && !IsReportId(code)) warnings.unassignedNumbers.push_back(list.ReadText("edStacja" + suffix));
  }
  return warnings;
}

std::string MissingValuesText(const OpeningWarnings& warnings) {
  if (warnings.missing.empty()) return {};
  return FormatAt("W pliku brakuje wartości parametrów: @ (pierwszy brakujący: @).",
                  {std::to_string(warnings.missing.size()), ParameterLabel(warnings.missing.front())});
}

std::string OpeningWarningText(const OpeningWarnings& warnings, const DataTextDecoder& decode) {
  std::string text;
  if (!warnings.missing.empty()) {
    text = MissingValuesText(warnings) +
           "\nPrzyjęto dla nich wartości fabryczne. Sprawdź konfigurację przed jej wysłaniem.";
  }
  if (!warnings.unassignedNumbers.empty()) {
    if (!text.empty()) text += "\n\n";
    text += "Numery telefonów z nieznanym kodem raportu nie są przypisane do żadnego raportu: ";
    for (std::size_t i = 0; i < warnings.unassignedNumbers.size(); ++i) {
      if (i > 0) text += ", ";
      text += decode(warnings.unassignedNumbers[i]);
    }
    text += '.';
  }
  return text;
}

}  // namespace tarvek
