// Flags kept in the high bits of an editor field's 32-bit tag; the low 24
// bits carry report ids and similar numbers of the editor pages.
#pragma once

#include <cstdint>

class QObject;

namespace tarvek {

inline constexpr std::uint32_t DontLoads = 0x04000000;
inline constexpr std::uint32_t ItemCodeValue = 0x08000000;
inline constexpr std::uint32_t TagNumberMask = 0x00FFFFFF;

std::uint32_t FieldTag(const QObject* field);
void SetFieldTag(QObject* field, std::uint32_t tag);
void AddFieldFlags(QObject* field, std::uint32_t flags);
bool HasFieldFlag(const QObject* field, std::uint32_t flag);

}  // namespace tarvek
