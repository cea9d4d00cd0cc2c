/*
 * Builds the two built-in value lists (the factory configuration and the default report codes) and
 * keeps them together in one static slot that is filled on demand. InitValueLists builds both
 * lists from the given access code and cipher key. FactoryValues, DefaultValues and ReadDefault
 * all go through EnsureLists, which builds the lists with the compiled-in factory secrets when no
 * InitValueLists call came first. A later InitValueLists overwrites the lists in place.
 */
#include "config/builtin_values.h"

#include <optional>

#include "config/factory_secrets.h"

namespace tarvek {

namespace {

struct BuiltinLists {
  ValueList factory;
  ValueList defaults;
};

// Appends name<n>=value for n = first..last.
void AddFamily(ValueList& list, std::string_view name, int first, int last, std::string_view value) {
  // For example, name "edWePob" with 1..8 adds edWePob1 through edWePob8; a first number above the
  // last adds nothing.
  for (int n = first; n <= last; ++n) list.AddText(std::string(name) + std::to_string(n), value);
}

// Only CACode and edCipherKey come from the arguments; every other line has a fixed value,
// appended in the order the file keeps.
ValueList BuildFactoryValues(std::string_view accessCode, std::string_view cipherKey) {
  ValueList l;
  l.AddText("CACode", accessCode);
  AddFamily(l, "edWeOpis", 1, 8, "");
  AddFamily(l, "edWePob", 1, 8, "4");
  AddFamily(l, "edWeWyz", 1, 8, "10");
  AddFamily(l, "cmWeTyp", 1, 8, "1");
  l.AddText("edOpRapZas", "30");
  l.AddText("cbSN", "0");
  l.AddText("edResetIlWyzw", "1");
  AddFamily(l, "edWyCzas", 1, 4, "10");
  AddFamily(l, "cmWyMonoBi", 1, 2, "1");
  // Outputs 3 and 4 take 0, while 1 and 2 above take 1, so the family is split into two calls.
  AddFamily(l, "cmWyMonoBi", 3, 4, "0");
  l.AddText("cmRodzPow", "0");
  l.AddText("cmRodzPowGPRS", "0");
  l.AddText("edSBKod8", "FF");
  l.AddText("edHBGodz", "0");
  l.AddText("edHBMin", "30");
  l.AddText("edHBGodzGPRS", "0");
  l.AddText("edHBMinGPRS", "10");
  l.AddText("edHBIlPow", "3");
  l.AddText("edMaxSMS", "20");
  l.AddText("cmDlugoscCLIP", "0");
  l.AddText("cbTestOnRing", "0");
  l.AddText("edCzestSMS", "1");
  l.AddText("edPIN", "    ");
  l.AddText("edSMSCenter", "+48501200777");
  AddFamily(l, "cmWeRR", 1, 8, "0");
  AddFamily(l, "cbAlarm", 1, 8, "0");
  AddFamily(l, "cbPowrot", 1, 8, "0");
  l.AddText("cbAlarmV", "0");
  l.AddText("cbPowrotV", "0");
  // Only numbers 4 and 5 of this family exist, matching the defaults list.
  AddFamily(l, "edSBKodLong", 4, 5, "");
  for (int n = 1; n <= 8; ++n) {
    // For n = 3 this adds edSBLongWeA3 = "ALARM 3".
    l.AddText("edSBLongWeA" + std::to_string(n), "ALARM " + std::to_string(n));
  }
  AddFamily(l, "edSBLongWeP", 1, 8, "");
  l.AddText("edKonto", "");
  l.AddText("edIntGPRS", "30");
  l.AddText("edLocalPort", "8082");
  l.AddText("edRemoteIP1", "0");
  l.AddText("edRemotePort1", "8083");
  l.AddText("edRemoteIP2", "0");
  l.AddText("edRemotePort2", "8083");
  l.AddText("edUser1IP", "0");
  l.AddText("edUser2IP", "0");
  l.AddText("edUser1Port", "8085");
  l.AddText("rbAccessCln", "0");
  l.AddText("rbAccessSrv", "1");
  AddFamily(l, "cbUseCipher", 1, 2, "0");
  l.AddText("edCipherKey", cipherKey);
  for (const char* name : {"edNazwaAPN1", "edUzytkownikAPN1", "edHasloAPN1", "edNazwaAPN2",
                           "edUzytkownikAPN2", "edHasloAPN2"}) {
    l.AddText(name, "");
  }
  l.AddText("rgTrybKom", "2");
  AddFamily(l, "cmAPNProto", 1, 2, "1");
  l.AddText("cbRoaming", "0");
  l.AddText("cbUzyjAPN2", "0");
  l.AddText("edSBBrak230", "");
  l.AddText("edSBPowrot230", "");
  l.AddText("cbMSISDN", "0");
  l.AddText("edNrTech", "");
  return l;
}

// Holds 3 + 8 + 8 + 2 = 21 lines.
ValueList BuildDefaultValues() {
  ValueList l;
  l.AddText("edSBKodLong4", "E3");
  l.AddText("edSBKodLong5", "E8");
  l.AddText("edSBKod8", "FF");
  // Alarm codes 11-18, restore codes 51-58: the line number follows the digit.
  for (int n = 1; n <= 8; ++n) l.AddText("edSBLongWeA" + std::to_string(n), std::to_string(10 + n));
  // For n = 8 this gives edSBLongWeP8 = 58.
  for (int n = 1; n <= 8; ++n) l.AddText("edSBLongWeP" + std::to_string(n), std::to_string(50 + n));
  l.AddText("edSBBrak230", "E2");
  l.AddText("edSBPowrot230", "E7");
  return l;
}

// Everything runs on the one user-interface thread; the lists are built at
// start-up and only read afterwards.
std::optional<BuiltinLists>& Lists() {
  // Starts empty; only InitValueLists engages it.
  static std::optional<BuiltinLists> lists;
  return lists;
}

const BuiltinLists& EnsureLists() {
  auto& lists = Lists();
  // InitValueLists engages the slot, so the dereference below always finds lists.
  if (!lists) InitValueLists(kDefaultFactoryAccessCode, kDefaultFactoryCipherKey);
  return *lists;
}

}  // namespace

void InitValueLists(std::string_view factoryAccessCode, std::string_view factoryCipherKey) {
  Lists() = BuiltinLists{BuildFactoryValues(factoryAccessCode, factoryCipherKey), BuildDefaultValues()};
}

const ValueList& FactoryValues() { return EnsureLists().factory; }
const ValueList& DefaultValues() { return EnsureLists().defaults; }
std::string ReadDefault(std::string_view name) { return DefaultValues().ReadText(name); }

}  // namespace tarvek
