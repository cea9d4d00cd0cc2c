// The one boundary between Windows-1250 data texts (files, images, wire) and
// the texts the user sees (QString) or types on the command line (UTF-8).
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tarvek {

// Every byte decodes to one character. The five bytes that Windows-1250 leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) decode to the control characters
// U+0081, U+0083, U+0088, U+0090 and U+0098 and encode back to the same byte,
// so any byte string survives a round trip through QString unchanged.
QString FromCp1250(std::string_view bytes);

// Characters that Windows-1250 cannot hold become '?'.
std::string ToCp1250(const QString& text);

// As ToCp1250, but nothing when any character cannot be held; `bad`, when
// given, receives the first such character.
std::optional<std::string> ToCp1250Exact(const QString& text, QString* bad = nullptr);

// Command-line side. Malformed UTF-8 gives nothing.
std::string Cp1250ToUtf8(std::string_view bytes);
std::optional<std::string> Utf8ToCp1250(std::string_view utf8, std::string* error = nullptr);

}  // namespace tarvek
