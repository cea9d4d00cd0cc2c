/*
 * Builds, once, the ordered list of field names that a stored configuration holds, mixing fixed
 * names with numbered families such as edWeOpis1 to edWeOpis8. FileFieldOrder keeps the result in
 * a function-local static, so BuildOrder runs on first use and every caller shares the same views.
 */
#include "config/file_field_order.h"

#include <deque>
#include <string>

namespace tarvek {

namespace {

std::vector<std::string_view> BuildOrder() {
  // Family names need storage that never moves while views point into it.
  static std::deque<std::string> numbered;
  std::vector<std::string_view> order;
  auto add = [&](std::initializer_list<std::string_view> names) {
    order.insert(order.end(), names.begin(), names.end());
  };
  // Appends base plus n for each n from first to last inclusive. For example, family("edWyCzas",
  // 1, 4) adds edWyCzas1 through edWyCzas4 in order.
  auto family = [&](std::string_view base, int first, int last) {
    for (int n = first; n <= last; ++n) {
      numbered.push_back(std::string(base) + std::to_string(n));
      order.push_back(numbered.back());
    }
  };
  add({"rgTrybKom", "edPIN", "edSMSCenter", "cbRoaming", "edUser1Port", "edUser1IP", "edUser2IP",
       "rbAccessSrv", "rbAccessCln", "edRemotePort1", "edRemoteIP1", "edUzytkownikAPN1",
       "edHasloAPN1", "cmAPNProto1", "edRemoteIP2", "edRemotePort2", "edUzytkownikAPN2",
       "edHasloAPN2", "cmAPNProto2", "edNazwaAPN2", "cbUseCipher2", "edNazwaAPN1", "cbUseCipher1",
       "cbUzyjAPN2", "edIntGPRS", "edLocalPort", "edCipherKey", "edKonto", "edNrTech", "cbMSISDN",
       "edSBKodLong4", "edSBKodLong5", "edSBBrak230", "edSBPowrot230", "cbAlarmV", "cbPowrotV",
       "cbBrak230", "cbPowrot230", "edOpRapZas", "edResetIlWyzw", "edCzestSMS", "edHBIlPow",
       "edMaxSMS", "cbBezZabezp", "cbSN"});
  family("edWyCzas", 1, 4);
  family("cmWyMonoBi", 1, 4);
  add({"cmRodzPow", "cmRodzPowGPRS", "edSBKod8", "edHBGodzGPRS", "edHBMinGPRS", "edHBGodz",
       "edHBMin", "cmDlugoscCLIP", "cbTestOnRing"});
  family("edWeOpis", 1, 8);
  family("cmWeTyp", 1, 8);
  family("edWePob", 1, 8);
  family("edWeWyz", 1, 8);
  family("cmWeRR", 1, 8);
  family("edSBLongWeA", 1, 8);
  family("edSBLongWeP", 1, 8);
  family("cbAlarm", 1, 8);
  family("cbPowrot", 1, 8);
  // The returned views stay valid because numbered is static and is filled only during this call,
  // which runs only from FileFieldOrder's static initializer.
  return order;
}

}  // namespace

const std::vector<std::string_view>& FileFieldOrder() {
  static const std::vector<std::string_view> order = BuildOrder();
  return order;
}

}  // namespace tarvek
