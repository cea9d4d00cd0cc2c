// Test helper: a configuration as the editor stores it, every stored line
// present, made from a few lines of a test's own over the factory values.
#pragma once

#include <string>

#include "config/builtin_values.h"
#include "config/conversion_error.h"
#include "config/device_backup.h"
#include "config/image_codec.h"
#include "config/value_list.h"

namespace tarvek::testing {

// The given lines (header lines included) win; every other stored line has
// the value a transmitter holding the factory configuration gives back.
inline ValueList CompleteConfiguration(const ValueList& given) {
  // Empty values stay as lines (SetValue would drop them).
  const auto overlay = [&given](ValueList& list) {
    for (const std::string& line : given.lines()) {
      const std::string name = line.substr(0, line.find('='));
      const std::string value = given.ReadText(name);
      list.SetValue(name, value);
      if (value.empty()) list.Add(name + "=");
    }
  };
  ValueList values = FactoryValues();
  overlay(values);
  std::string image;
  try {
    image = EncodeImage(values);
  } catch (const ConversionError&) {
    image = EncodeImage(FactoryValues());  // a test's deliberately bad value stays as given
  }
  ValueList complete = BackupConfiguration(image, 0x161C, "7C3A");
  overlay(complete);
  return complete;
}

}  // namespace tarvek::testing
