/*
 * Keeps the transmitter's phone list as 36 slots, each tied to a report id, with 0 marking a free
 * slot. OfferFor turns the slots into the "number=name" lines and chosen marks for one report.
 * Assign writes the lines chosen for that report back into the same array. Write and Read exchange
 * the slots with a value list, converting text to and from Windows-1250. Load copies them from an
 * opened configuration.
 */
#include "ui/editor/station_slots.h"

#include <string>

#include "config/opened_configuration.h"
#include "config/value_list.h"
#include "text/cp1250.h"

namespace tarvek {

// A line without "=" is all number, so "123" gives number "123" and an empty name; "123=a=b" gives
// "123" and "a=b".
QString LineNumber(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? line : line.left(eq);
}

QString LineName(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.mid(eq + 1);
}

QStringList StationSlots::NumbersOf(int id) const {
  QStringList numbers;
  // Follows slot order, so a number held by two slots of the report appears twice.
  for (const StationSlot& s : slots_) {
    if (s.reportId == id) numbers << s.number;
  }
  return numbers;
}

void StationSlots::Clear(int id, const ChangedFn& changed) {
  for (int n = 1; n <= kStationCount; ++n) {
    StationSlot& s = Slot(n);
    if (s.reportId != id) continue;
    s.number.clear();
    s.active = false;
    s.reportId = 0;
    // The callback gets the 1-based slot number of each freed slot, once per slot.
    if (changed) changed(n);
  }
}

void StationSlots::SetActive(int id, bool active, const ChangedFn& changed) {
  for (int n = 1; n <= kStationCount; ++n) {
    StationSlot& s = Slot(n);
    if (s.reportId != id) continue;
    s.active = active;
    if (changed) changed(n);
  }
}

PhoneOffer StationSlots::OfferFor(int id) const {
  PhoneOffer offer;
  offer.room = kStationCount;
  // Each used number=name line appears once. For slots {1: report 5 "111=A", 2: report 7 "222=B",
  // 3: report 5 "222=B"} and id 5, the lines are "111=A" and "222=B", both chosen, with own 2 and
  // room 35. Room drops once per slot of another report, even when that line is already listed.
  for (const StationSlot& s : slots_) {
    if (s.reportId == 0) continue;
    const QString line = s.number + u'=' + s.name;
    qsizetype at = offer.lines.indexOf(line);
    if (at < 0) {
      offer.lines << line;
      offer.chosen << false;
      at = offer.lines.size() - 1;
    }
    if (s.reportId == id) {
      offer.chosen[at] = true;
      ++offer.own;
    } else {
      --offer.room;
    }
  }
  return offer;
}

void StationSlots::Assign(int id, const QStringList& chosenLines, bool active) {
  qsizetype k = 0;
  for (StationSlot& s : slots_) {
    // Runs before the id check, so renaming a number in the list renames it in the slots of other
    // reports too.
    for (const QString& line : chosenLines) {
      if (LineNumber(line) == s.number) s.name = LineName(line);
    }
    // Slots of other reports are skipped. The chosen numbers fill this report's slots and free
    // slots in slot order, so numbers may move to earlier free slots.
    if (s.reportId != id && s.reportId != 0) continue;
    if (k < chosenLines.size()) {
      s.reportId = id;
      s.number = LineNumber(chosenLines[k]);
      s.name = LineName(chosenLines[k]);
      s.active = active;
      ++k;
    } else {
      // A left-over slot is freed by its id alone; its number, name and active mark are left as
      // they were.
      s.reportId = 0;
    }
  }
}

void StationSlots::Write(ValueList& list) const {
  for (int n = 1; n <= kStationCount; ++n) {
    const StationSlot& s = Slot(n);
    const std::string suffix = std::to_string(n);
    // An inactive slot is written as id 0 with empty texts, so its report and number are not
    // stored.
    list.AddInteger("cmSBOpis" + suffix, s.active ? s.reportId : 0);
    list.AddText("edStacja" + suffix, s.active ? ToCp1250(s.number) : std::string());
    list.AddText("edSBNazwa" + suffix, s.active ? ToCp1250(s.name) : std::string());
  }
}

void StationSlots::Read(const ValueList& list) { Load(OpenPhoneList(list)); }

void StationSlots::Load(const std::vector<OpenedStation>& stations) {
  // Only as many slots as there are stations are loaded, up to 36; any further slots keep what
  // they held.
  for (int n = 1; n <= kStationCount && n <= static_cast<int>(stations.size()); ++n) {
    const OpenedStation& opened = stations[static_cast<std::size_t>(n - 1)];
    StationSlot& s = Slot(n);
    s.active = opened.active;
    s.reportId = opened.reportId;
    s.number = FromCp1250(opened.number);
    s.name = FromCp1250(opened.name);
  }
}

void StationSlots::Reset() { slots_ = {}; }

}  // namespace tarvek
