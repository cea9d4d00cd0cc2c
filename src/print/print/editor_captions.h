// Captions of the editor that the configuration printout quotes but that no
// control of the editor carries by name (page captions, column headings,
// the labels beside fields), kept here as data for the editor and the printout.
#pragma once

#include <string_view>

namespace tarvek {

// The caption of a page ("tsMode"), a label ("laRemoteIP") or the label
// beside a field ("edKonto"); empty when the name has none. UTF-8.
std::string_view EditorCaption(std::string_view name);

}  // namespace tarvek
