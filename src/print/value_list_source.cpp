// The printout's view of a configuration file: the configuration as opening
// it leaves it (the model's rules), shown as the editor's controls show it.
#include "print/value_list_source.h"

#include <cstdint>

#include "config/editor_captions.h"
#include "config/opened_configuration.h"
#include "config/parameter_map.h"
#include "text/cp1250.h"

namespace tarvek {

namespace {

std::string Dotted(std::int64_t value) {
  const auto address = static_cast<std::uint32_t>(value);
  return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
         std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

// An index outside the list shows as empty text instead of failing.
std::string ItemText(std::span<const std::string_view> items, std::int64_t index) {
  return index >= 0 && index < static_cast<std::int64_t>(items.size()) ? std::string(items[index]) : std::string();
}

std::string CodeItemText(std::span<const TCodeItem> items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? std::string(items[index].Text) : std::string();
}

// One field as its control shows it.
ShownControl Shown(const std::string& name, const OpenedField& field, bool gprs) {
  // Choice, Code and Number controls also keep their value in index, which ItemIndex and Number
  // report.
  switch (field.kind) {
    case OpenedKind::Text:
      return {Cp1250ToUtf8(field.text)};
    case OpenedKind::Flag:
      return {field.value != 0 ? "X" : "-"};
    case OpenedKind::Choice:
      return {ItemText(EditorItems(name), field.value), static_cast<int>(field.value)};
    case OpenedKind::Code: {
      // The communication mode has its own list; every other code field uses the GPRS or the
      // CLIP/SMS reaction list, depending on the opened mode.
      const std::span<const TCodeItem> items = name == "rgTrybKom" ? CommunicationModeList()
                                               : gprs                ? GprsReactionList()
                                                                     : ClipSmsReactionList();
      return {CodeItemText(items, field.index), field.index};
    }
    case OpenedKind::Number:
      return {std::to_string(field.value), static_cast<int>(field.value)};
    case OpenedKind::Address:
      return {Dotted(field.value)};
  }
  return {};
}

}  // namespace

ValueListPrintoutSource::ValueListPrintoutSource(const ValueList& list) {
  // The shown texts come from the configuration after OpenConfiguration's rules, not from the raw
  // file values.
  const OpenedConfiguration opened = OpenConfiguration(list);
  gprs_ = opened.gprs;
  for (const auto& [name, field] : opened.fields) shown_[name] = Shown(name, field, gprs_);
  // The access code is no field of the opened configuration, so it is added separately.
  shown_["edKodDostepu"] = {Cp1250ToUtf8(opened.accessCode)};
  // What the mode and the backup APN show or hide.
  shown_["paMSISDN"].visible = false;
  // The backup APN panel shows only when its checkbox field is set, so it shows as "X".
  shown_["paAPN2"].visible = shown_["cbUzyjAPN2"].text == "X";
  for (const char* name : {"cmRodzPowGPRS", "laRodzPowGPRS", "gbTestGPRS", "gbDownloading", "paParams3"}) {
    shown_[name].visible = gprs_;
  }
  shown_["laSBNumV"].text = gprs_ ? "GPRS/SMS" : "SMS";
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
  // This label's caption depends on the mode, so it comes from the text the constructor set, not
  // from the editor's captions.
  if (name == "laSBNumV") return Find(name)->text;
  const std::string_view own = EditorOwnCaption(name);
  return std::string(own.empty() ? EditorCaption(name) : own);
}

std::string ValueListPrintoutSource::ValueText(std::string_view control) const {
  const ShownControl* s = Find(control);
  return s != nullptr ? s->text : std::string();
}

// A control the list knows nothing of counts as visible.
bool ValueListPrintoutSource::Visible(std::string_view control) const {
  const ShownControl* s = Find(control);
  return s == nullptr || s->visible;
}

int ValueListPrintoutSource::ItemIndex(std::string_view control) const {
  const ShownControl* s = Find(control);
  return s != nullptr ? s->index : -1;
}

// A spin edit's value is kept in index; an unknown control gives 0.
int ValueListPrintoutSource::Number(std::string_view control) const {
  const ShownControl* s = Find(control);
  return s != nullptr ? s->index : 0;
}

}  // namespace tarvek
