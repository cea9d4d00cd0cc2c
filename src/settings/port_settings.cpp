/*
 * Maps the "Port" section to a PortSettings value and back. Each key is read on its own and falls
 * back to the struct's initial value when absent (or, for numbers, not a whole number). Each write
 * goes through IniFile one key at a time.
 */
#include "settings/port_settings.h"

#include "settings/ini_file.h"

namespace tarvek {

PortSettings ReadPortSettings(const IniFile& settings) {
  // A default-constructed struct supplies every fallback, so the defaults are kept only in
  // PortSettings.
  const PortSettings defaults;
  PortSettings values;
  values.Port = settings.ReadInteger(kPortSection, "Port", defaults.Port);
  values.Network = settings.ReadInteger(kPortSection, "Network", defaults.Network);
  values.Timeout = settings.ReadInteger(kPortSection, "Timeout", defaults.Timeout);
  values.RemoteIP = settings.ReadString(kPortSection, "RemoteIP", defaults.RemoteIP);
  values.Tcp = settings.ReadInteger(kPortSection, "TCP", defaults.Tcp);
  values.Flags = settings.ReadInteger(kPortSection, "Flags", defaults.Flags);
  values.Events = settings.ReadInteger(kPortSection, "Events", defaults.Events);
  return values;
}

void WriteEventsSetting(IniFile& settings, std::int64_t events) {
  settings.WriteInteger(kPortSection, "Events", events);
}

// Flags and Events are left as the file holds them.
void WriteConnectionSettings(IniFile& settings, const PortSettings& values) {
  settings.WriteInteger(kPortSection, "Port", values.Port);
  settings.WriteInteger(kPortSection, "Network", values.Network);
  settings.WriteInteger(kPortSection, "Timeout", values.Timeout);
  settings.WriteString(kPortSection, "RemoteIP", values.RemoteIP);
  settings.WriteInteger(kPortSection, "TCP", values.Tcp);
}

}  // namespace tarvek
