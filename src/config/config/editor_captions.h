// Captions of the editor that the configuration printout quotes but that no
// control of the editor carries by name (page captions, column headings,
// the labels beside fields), kept here as data for the editor and the printout.
#pragma once

#include <span>
#include <string_view>

namespace tarvek {

// The caption of a page ("tsMode"), a label ("laRemoteIP") or the label
// beside a field ("edKonto"); empty when the name has none. UTF-8.
std::string_view EditorCaption(std::string_view name);

// The own caption of a check box, radio group or group box ("cbRoaming",
// "rgTrybKom", "gbKodDostepu"); numbered controls by their stem ("cbUseCipher").
std::string_view EditorOwnCaption(std::string_view name);

// The items of a combo box or radio group in the editor's order, by name or
// stem ("cmWeTyp"); empty for a control without a fixed list.
std::span<const std::string_view> EditorItems(std::string_view name);

}  // namespace tarvek
