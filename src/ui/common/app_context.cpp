#include "ui/common/app_context.h"

#include "config/factory_secrets.h"
#include "config/builtin_values.h"

namespace tarvek {

namespace {
AppContext& Context() {
  static AppContext context;
  return context;
}
}  // namespace

void InitAppContext(const QString& programFolder, bool skipSave) {
  AppContext& context = Context();
  // Installed or portable is decided once, here, for the whole run.
  context.folders = programFolder.isEmpty() ? ComputeFolders(programFolder) : DecideFolders(programFolder);
  CreateUserFolders(context.folders);
  context.settings = std::make_unique<IniFile>(context.folders.settingsFile.toStdString());
  context.skipSave = skipSave;
  // The factory access code and cipher key are kept in the settings file
  // rather than in the program, so a site can change them.
  IniFile& settings = *context.settings;
  InitValueLists(
      settings.ReadString(kFactorySettingsSection, kFactoryAccessCodeKey, kDefaultFactoryAccessCode),
      settings.ReadString(kFactorySettingsSection, kFactoryCipherKeyKey, kDefaultFactoryCipherKey));
}

AppContext& App() { return Context(); }

IniFile& Settings() {
  AppContext& context = Context();
  if (!context.settings) InitAppContext(QString(), false);
  return *context.settings;
}

}  // namespace tarvek
