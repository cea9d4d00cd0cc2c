/*
 * Stores each field's 32-bit tag as a dynamic Qt property on the object itself. Flags are added by
 * OR-ing them into the current tag, and a null or never-tagged object reads as 0.
 */
#include "ui/editor/field_tag.h"

#include <QObject>
#include <QVariant>

namespace tarvek {

namespace {
constexpr const char* kTagProperty = "tarvekTag";
}

std::uint32_t FieldTag(const QObject* field) {
  return field ? field->property(kTagProperty).toUInt() : 0;
}

void SetFieldTag(QObject* field, std::uint32_t tag) {
  field->setProperty(kTagProperty, QVariant::fromValue<uint>(tag));
}

void AddFieldFlags(QObject* field, std::uint32_t flags) {
  SetFieldTag(field, FieldTag(field) | flags);
}

bool HasFieldFlag(const QObject* field, std::uint32_t flag) {
  return (FieldTag(field) & flag) != 0;
}

}  // namespace tarvek
