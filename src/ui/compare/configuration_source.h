// Where a side of the compare window takes its configuration from: the editor,
// a file, the transmitter. Each source reads a complete value list on demand.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "config/value_list.h"

namespace tarvek {

class Workspace;

class ConfigurationSource {
 public:
  virtual ~ConfigurationSource() = default;
  // The caption of the source's button ("Z edytora") and the stem of its
  // name ("Editor": buttons bbEditor1 and bbEditor2).
  virtual QString ButtonCaption() const = 0;
  virtual QString Key() const = 0;
  // False when the source cannot be read now (no connection); `why` then
  // says so for the button's hint.
  virtual bool Available(QString* why = nullptr) const = 0;
  // Reads the configuration. On success `title` names what was read (for
  // the column heading). False when cancelled or refused; a refusal has
  // already been shown to the user.
  virtual bool Read(ValueList& list, QString& title) = 0;
};

// The configuration in the editor now, as saving or programming would take it.
std::unique_ptr<ConfigurationSource> MakeEditorSource(Workspace& window);
// A configuration file chosen through the file dialog, with the checks of opening.
std::unique_ptr<ConfigurationSource> MakeFileSource();

// The transmitter's configuration, read through the open connection. The
// reader gives false after telling the user why; `connected` says whether a
// connection is open.
struct DeviceReader {
  std::function<bool()> connected;
  std::function<bool(ValueList&)> read;
};
std::unique_ptr<ConfigurationSource> MakeDeviceSource(DeviceReader reader);

}  // namespace tarvek
