// Comparison of two configurations, parameter by parameter, in the editor's terms.
#include "config/configuration_compare.h"

#include <algorithm>
#include <cstdint>

#include "config/image_codec.h"
#include "config/name_compare.h"

namespace tarvek {

namespace {

// The rgTrybKom value that makes ShownValue look up a reaction in the GPRS list first; any other
// value, or a missing or non-numeric one, puts the CLIP/SMS list first.
constexpr int kGprsModeCode = 2;
// Phone number and name are cut to their first 19 bytes before they are decoded and shown.
constexpr std::size_t kStationTextLength = 19;

std::string UnknownValue(std::int64_t value) { return "nieznana wartość " + std::to_string(value); }

// Unlike ValueList::ReadInteger this never throws: a missing name reads as empty text, which
// ParseDecimal rejects, so both missing and non-numeric values give `def`.
std::int64_t IntegerOr(const ValueList& list, std::string_view name, std::int64_t def) {
  std::int64_t n = def;
  return ParseDecimal(list.ReadText(name), n) ? n : def;
}

// An edit line cannot show control characters; the editor shows blanks.
std::string EditText(std::string text, const TextDecoder& decode) {
  // The byte is compared unsigned, so Windows-1250 letters (128-255) are kept and only bytes 0-31
  // become blanks, e.g. a tab shows as a space.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return decode(text);
}

const TCodeItem* ItemWithCode(std::span<const TCodeItem> items, std::int64_t code) {
  for (const TCodeItem& item : items) {
    if (item.Code == code) return &item;
  }
  return nullptr;
}

std::string Dotted(std::int64_t value) {
  const auto address = static_cast<std::uint32_t>(value & 0xFFFFFFFF);
  return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
         std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

// A report id of 0, or one that is no number, marks a free entry: "wolna", or "wolna (123)" when
// it keeps a number. Otherwise the text is "number (name), report caption", and an id no report
// has is shown as "raport N".
std::string StationEntry(int slot, const ValueList& decoded, const TextDecoder& decode) {
  const std::string n = std::to_string(slot);
  const std::int64_t report = IntegerOr(decoded, "cmSBOpis" + n, 0);
  const std::string number =
      EditText(decoded.ReadText("edStacja" + n).substr(0, kStationTextLength), decode);
  const std::string name =
      EditText(decoded.ReadText("edSBNazwa" + n).substr(0, kStationTextLength), decode);
  if (report == 0) return number.empty() ? "wolna" : "wolna (" + number + ")";
  std::string text = number;
  if (!name.empty()) text += " (" + name + ")";
  std::string served = ReportCaption(static_cast<int>(report));
  if (served.empty()) served = "raport " + std::to_string(report);
  return text + ", " + served;
}

// The list goes through the image and back, so names outside the map drop out and values read as
// the device would store them. A ConversionError from EncodeImage passes to the caller.
ValueList AsTransmitted(const ValueList& list) {
  ValueList decoded;
  DecodeImage(EncodeImage(list), decoded);
  return decoded;
}

// A parameter differs when its raw texts differ, and a missing line counts as empty. Values are
// turned into shown text only for the rows that differ.
std::vector<DifferenceRow> CompareDecoded(const ValueList& left, const ValueList& right,
                                          const TextDecoder& decode) {
  // Rows in the editor's order, page by page; a phone list position takes
  // the place of its first parameter.
  std::vector<std::pair<int, DifferenceRow>> ordered;
  const auto displays = ParameterDisplays();
  for (const ParameterDisplay& d : displays) {
    // Phone list parts are left for the loop below, which gives one row per entry rather than one
    // per part.
    if (d.shape == ValueShape::Station) continue;
    if (left.ReadText(d.name) == right.ReadText(d.name)) continue;
    ordered.push_back({d.layoutOrder,
                       {std::string(EditorPageCaption(d.page)), d.caption, d.name,
                        ShownValue(d, left, decode), ShownValue(d, right, decode)}});
  }
  // `names` lists the differing parts of the entry. `first` is the part placed earliest in the
  // editor: the row takes its place in the order, and ShownValue renders the whole entry from it.
  for (int slot = 1; slot <= 36; ++slot) {
    std::string names;
    const ParameterDisplay* first = nullptr;
    for (const ParameterDisplay& d : displays) {
      if (d.shape != ValueShape::Station || d.slot != slot) continue;
      if (first == nullptr || d.layoutOrder < first->layoutOrder) first = &d;
      if (left.ReadText(d.name) == right.ReadText(d.name)) continue;
      if (!names.empty()) names += ", ";
      names += d.name;
    }
    if (names.empty() || first == nullptr) continue;
    ordered.push_back({first->layoutOrder,
                       {std::string(EditorPageCaption(EditorPage::PhoneList)),
                        "Pozycja " + std::to_string(slot), names, ShownValue(*first, left, decode),
                        ShownValue(*first, right, decode)}});
  }
  std::sort(ordered.begin(), ordered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DifferenceRow> rows;
  rows.reserve(ordered.size());
  for (auto& [order, row] : ordered) rows.push_back(std::move(row));
  return rows;
}

}  // namespace

std::string ShownValue(const ParameterDisplay& display, const ValueList& decoded,
                       const TextDecoder& decode) {
  const std::string raw = decoded.ReadText(display.name);
  std::int64_t n = 0;
  const bool numeric = ParseDecimal(raw, n);
  switch (display.shape) {
    case ValueShape::Text:
      return EditText(raw, decode);
    case ValueShape::Number:
      return numeric ? std::to_string(n) : EditText(raw, decode);
    case ValueShape::Flag:
      return std::string(numeric && n != 0 ? kFlagSetText : kFlagClearText);
    case ValueShape::Items:
      // The value is a position: with three items, 3 or -1 gives "nieznana wartość …".
      if (numeric && n >= 0 && static_cast<std::size_t>(n) < display.items.size()) {
        return std::string(display.items[static_cast<std::size_t>(n)].Text);
      }
      return UnknownValue(n);
    case ValueShape::ItemCodes:
      if (const TCodeItem* item = ItemWithCode(display.items, n); numeric && item) {
        return std::string(item->Text);
      }
      return UnknownValue(n);
    case ValueShape::Reaction: {
      // The editor offers the reactions of the configuration's own mode.
      const bool gprs = IntegerOr(decoded, "rgTrybKom", 0) == kGprsModeCode;
      const auto own = gprs ? GprsReactionList() : ClipSmsReactionList();
      const auto other = gprs ? ClipSmsReactionList() : GprsReactionList();
      const TCodeItem* item = ItemWithCode(own, n);
      if (item == nullptr) item = ItemWithCode(other, n);
      return numeric && item ? std::string(item->Text) : UnknownValue(n);
    }
    case ValueShape::Address:
      return Dotted(numeric ? n : 0);
    case ValueShape::Station:
      return StationEntry(display.slot, decoded, decode);
  }
  return raw;
}

std::vector<DifferenceRow> CompareConfigurations(const ValueList& left, const ValueList& right,
                                                 const TextDecoder& decode) {
  return CompareDecoded(AsTransmitted(left), AsTransmitted(right), decode);
}

std::vector<DifferenceRow> CompareImages(std::string_view leftImage, std::string_view rightImage,
                                         const TextDecoder& decode) {
  ValueList left;
  ValueList right;
  // DecodeImage never fails. A row that the text does not reach gets no line, so it compares as
  // empty.
  DecodeImage(leftImage, left);
  DecodeImage(rightImage, right);
  return CompareDecoded(left, right, decode);
}

// The number of bytes a row occupies from its Address. For kind 10, Size digits take two per byte,
// so Size 5 gives 3 bytes.
std::size_t ParameterByteCount(const TDataRec& row) {
  switch (row.Kind) {
    case 0:
    case 1:
    case 2:
    case 12:
      return 1;
    case 3:
    case 4:
    case 8:
    case 9:
      return 2;
    case 10:
      return (row.Size + 1u) / 2;
    case 14:
      return 15;
    case 16:
      return 4;
    default:
      return row.Size;
  }
}

namespace {

// These kinds share their byte with other rows, so only their own bits are compared.
bool IsBitField(const TDataRec& row) { return row.Kind == 0 || row.Kind == 1 || row.Kind == 12; }

// The bits of its byte a bit field owns; none for a bit beyond the byte.
unsigned OwnedBits(const TDataRec& row) {
  const unsigned width = row.Kind == 0 ? 1u : std::min<unsigned>(row.Size, 8u);
  return row.Bit < 8 ? ((1u << width) - 1u) << row.Bit & 0xFFu : 0u;
}

}  // namespace

// Each row marks its bits in `owned` and is named when any of them differs. Afterwards, bytes
// whose differing bits no row owns are reported by offset. Only the length both images share is
// compared. displays[i] matches map[i] because ParameterDisplays keeps map order.
ImageMismatch CompareImageBytes(std::span<const std::uint8_t> sent,
                                std::span<const std::uint8_t> readBack) {
  ImageMismatch mismatch;
  mismatch.sizeDiffers = sent.size() != readBack.size();
  const std::size_t common = std::min(sent.size(), readBack.size());
  std::vector<unsigned> owned(common, 0);  // bits of each byte some row owns
  std::vector<std::pair<int, std::string>> named;
  const auto map = ParameterMap();
  const auto displays = ParameterDisplays();
  for (std::size_t i = 0; i < map.size(); ++i) {
    const TDataRec& row = map[i];
    const unsigned mask = IsBitField(row) ? OwnedBits(row) : 0xFFu;
    bool differs = false;
    // The range is clipped to the shared length, so a row that starts past it compares nothing.
    const std::size_t end = std::min(common, row.Address + ParameterByteCount(row));
    for (std::size_t b = row.Address; b < end; ++b) {
      owned[b] |= mask;
      if (((sent[b] ^ readBack[b]) & mask) != 0) differs = true;
    }
    if (differs) {
      named.push_back({displays[i].layoutOrder, ParameterLabel(displays[i].name)});
    }
  }
  for (std::size_t b = 0; b < common; ++b) {
    if (((sent[b] ^ readBack[b]) & ~owned[b] & 0xFFu) != 0) mismatch.otherOffsets.push_back(b);
  }
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, text] : named) mismatch.parameters.push_back(std::move(text));
  return mismatch;
}

// The heading and each DifferenceLine have the same tab-separated columns: page, caption, names,
// left value, right value.
std::string DifferenceHeading(std::string_view leftTitle, std::string_view rightTitle) {
  return "Strona\tParametr\tNazwa\t" + std::string(leftTitle) + "\t" + std::string(rightTitle);
}

std::string DifferenceLine(const DifferenceRow& row) {
  return row.page + "\t" + row.caption + "\t" + row.names + "\t" + row.left + "\t" + row.right;
}

std::string DifferenceCountText(std::size_t count) {
  return "Liczba różnic: " + std::to_string(count);
}

}  // namespace tarvek
