// The transmitter's 36 phone list entries as the editor keeps them: each one
// serves one report (by report id) with a number and a name.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "config/opened_configuration.h"
#include "config/parameter_display.h"

namespace tarvek {

class ValueList;

inline constexpr int kStationCount = 36;
inline constexpr int kStationTextLength = 19;

struct StationSlot {
  bool active = false;
  int reportId = 0;  // 0 = free
  QString number;
  QString name;
  bool operator==(const StationSlot&) const = default;
};

// A line of the phone list offer: number, "=", name.
struct PhoneOffer {
  QStringList lines;
  QList<bool> chosen;
  int own = 0;   // numbers the report has now
  int room = 0;  // 36 minus the slots that serve other reports
};

class StationSlots {
 public:
  // Called with the slot number (1 .. 36) whenever a rule changes a slot.
  using ChangedFn = std::function<void(int)>;

  StationSlot& Slot(int n) { return slots_[n - 1]; }
  const StationSlot& Slot(int n) const { return slots_[n - 1]; }

  // The numbers of the slots serving `id`, in slot order.
  QStringList NumbersOf(int id) const;
  // Drops every number of the report: slots emptied, inactive and free.
  void Clear(int id, const ChangedFn& changed);
  void SetActive(int id, bool active, const ChangedFn& changed);
  // The list offered for `id`: every used number once, own ones chosen.
  PhoneOffer OfferFor(int id) const;
  // Stores the chosen lines (number=name) for `id`: names follow the list in
  // every slot with the same number; the report's slots and free slots take
  // the chosen numbers in order; left-over slots of the report are freed.
  void Assign(int id, const QStringList& chosenLines, bool active);

  // Value list exchange: cmSBOpis n, edStacja n, edSBNazwa n.
  void Write(ValueList& list) const;
  // Throws ConversionError for a report id that is not a number.
  void Read(const ValueList& list);
  // The entries as opening a configuration left them.
  void Load(const std::vector<OpenedStation>& stations);
  void Reset();
  bool operator==(const StationSlots&) const = default;

 private:
  std::array<StationSlot, kStationCount> slots_{};
};

// "number=name" split at the first "=".
QString LineNumber(const QString& line);
QString LineName(const QString& line);

}  // namespace tarvek
