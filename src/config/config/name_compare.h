// Parameter names are compared without regard to letter case everywhere:
// in the map, in value lists and in files.
#pragma once

#include <string_view>

namespace tarvek {

// ASCII case folding: parameter names are plain identifiers.
constexpr char FoldCase(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameName(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace tarvek
