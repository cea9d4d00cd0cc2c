// The installed/portable decision and the folders of each layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "settings/app_folders.h"

namespace tarvek {
namespace {

// Each test builds its folders under a fresh temporary root, which QTemporaryDir deletes when the
// fixture is destroyed.
class AppFoldersTest : public ::testing::Test {
 protected:
  // Creates the folder and any missing parents, and returns the path without a trailing slash; the
  // folder results end in '/', so the expectations add one.
  QString Make(const QString& relative) {
    const QString path = root_.path() + u'/' + relative;
    QDir().mkpath(path);
    return path;
  }
  QTemporaryDir root_;
};

// A program folder that contains Program/ is portable: every path is derived from it, including
// Kopie/, which the test never creates, and the single protocol folder is also the one in use.
TEST_F(AppFoldersTest, PortableKeepsEverythingBesideTheProgram) {
  const QString program = Make(QStringLiteral("copy"));
  Make(QStringLiteral("copy/Dane"));
  Make(QStringLiteral("copy/Program"));
  const AppFolders folders = DecideFolders(program);
  EXPECT_EQ(folders.mode, FolderMode::Portable);
  EXPECT_EQ(folders.program, program + u'/');
  EXPECT_EQ(folders.data, program + QStringLiteral("/Dane/"));
  EXPECT_EQ(folders.backups, program + QStringLiteral("/Kopie/"));
  EXPECT_EQ(folders.settingsFile, program + QStringLiteral("/Program/TARVEK.INI"));
  EXPECT_EQ(folders.protocolFolders, QStringList{program + QStringLiteral("/Program/Protocols/")});
  EXPECT_EQ(folders.protocols, folders.protocolFolders.front());
}

// From usr/bin the package libraries are found at usr/lib/tarvek/Protocols and listed before the
// user's own protocol folder; the guide path under usr/share/doc is derived even though that
// folder does not exist.
TEST_F(AppFoldersTest, InstalledUsesThePackagesLibrariesAndTheUsersFolders) {
  const QString bin = Make(QStringLiteral("usr/bin"));
  Make(QStringLiteral("usr/lib/tarvek/Protocols"));
  const UserFolders user{root_.path() + QStringLiteral("/home/.config"),
                         root_.path() + QStringLiteral("/home/.local/share")};
  const AppFolders folders = ComputeInstalledFolders(bin, user);
  EXPECT_EQ(folders.mode, FolderMode::Installed);
  EXPECT_EQ(folders.settingsFile, user.config + QStringLiteral("/tarvek/TARVEK.INI"));
  EXPECT_EQ(folders.data, user.data + QStringLiteral("/tarvek/Dane/"));
  EXPECT_EQ(folders.backups, user.data + QStringLiteral("/tarvek/Kopie/"));
  EXPECT_EQ(folders.protocolFolders,
            (QStringList{root_.path() + QStringLiteral("/usr/lib/tarvek/Protocols/"),
                         user.data + QStringLiteral("/tarvek/Protocols/")}));
  EXPECT_EQ(folders.guide, root_.path() + QStringLiteral("/usr/share/doc/tarvek/html/"));

  // Creating the user folders must make the settings folder, the data folder and the last protocol
  // folder, the user's own.
  ASSERT_TRUE(CreateUserFolders(folders));
  for (const QString& made : {folders.settings, folders.data, folders.protocolFolders.back()}) {
    EXPECT_TRUE(QDir(made).exists()) << made.toStdString();
  }
}

// The package's library folder beside a program folder without Program/
// means installed, also for root, who could write to /usr/bin; a build tree
// or a copied folder with Program/ stays portable.
TEST_F(AppFoldersTest, TheLayoutDecidesEvenWhereTheProgramFolderIsWritable) {
  // The three steps flip the decision: with no library folder the layout is not installed, adding
  // usr/lib/tarvek/Protocols makes it installed, and adding Program/ beside the program makes it
  // portable again.
  const QString bin = Make(QStringLiteral("usr/bin"));
  EXPECT_FALSE(IsInstalledLayout(bin));
  Make(QStringLiteral("usr/lib/tarvek/Protocols"));
  EXPECT_TRUE(IsInstalledLayout(bin));
  Make(QStringLiteral("usr/bin/Program"));
  EXPECT_FALSE(IsInstalledLayout(bin));
}

// A copy on a read-only medium: the user's files go to the user's folders,
// its own libraries and guide are still found beside it.
TEST_F(AppFoldersTest, AReadOnlyCopyKeepsItsOwnLibrariesAndGuide) {
  // A copy that has Program/Protocols and doc/html is given to ComputeInstalledFolders: libraries
  // and guide come from the copy, while settings go under the user's config folder.
  const QString copy = Make(QStringLiteral("cdrom/tarvek"));
  Make(QStringLiteral("cdrom/tarvek/Program/Protocols"));
  Make(QStringLiteral("cdrom/tarvek/doc/html"));
  const UserFolders user{root_.path() + QStringLiteral("/c"), root_.path() + QStringLiteral("/d")};
  const AppFolders folders = ComputeInstalledFolders(copy, user);
  EXPECT_EQ(folders.protocolFolders,
            (QStringList{copy + QStringLiteral("/Program/Protocols/"), user.data + QStringLiteral("/tarvek/Protocols/")}));
  EXPECT_EQ(folders.guide, copy + QStringLiteral("/doc/html/"));
  EXPECT_EQ(folders.settingsFile, user.config + QStringLiteral("/tarvek/TARVEK.INI"));
}

TEST_F(AppFoldersTest, AReadOnlyProgramFolderIsInstalled) {
  // Skipped for root because the missing write permission would not stop root from writing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders";
  const QString bin = Make(QStringLiteral("ro"));
  // Removes write permission; the next step restores it so that QTemporaryDir can delete the
  // folder.
  QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_TRUE(IsInstalledLayout(bin));
  QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each case checks one rule: unset variables fall back to HOME/.config and HOME/.local/share,
// absolute paths are used as given, and a relative or empty value is ignored.
TEST_F(AppFoldersTest, UserFoldersFollowXdgOnlyForAbsolutePaths) {
  struct Case {
    const char* config;
    const char* data;
    QString wantConfig;
    QString wantData;
  };
  const QString home = root_.path();
  const Case cases[] = {
      {nullptr, nullptr, home + QStringLiteral("/.config"), home + QStringLiteral("/.local/share")},
      {"/x/conf", "/x/data", QStringLiteral("/x/conf"), QStringLiteral("/x/data")},
      {"relative", "", home + QStringLiteral("/.config"), home + QStringLiteral("/.local/share")},
  };
  // Saves the environment so it can be restored afterwards; isNull tells an unset variable from an
  // empty one, and the restore unsets in that case.
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME"),
                   oldData = qgetenv("XDG_DATA_HOME");
  qputenv("HOME", home.toLocal8Bit());
  for (const Case& c : cases) {
    c.config ? qputenv("XDG_CONFIG_HOME", c.config) : qunsetenv("XDG_CONFIG_HOME");
    c.data ? qputenv("XDG_DATA_HOME", c.data) : qunsetenv("XDG_DATA_HOME");
    const UserFolders user = UserFoldersFromEnvironment();
    EXPECT_EQ(user.config, c.wantConfig);
    EXPECT_EQ(user.data, c.wantData);
  }
  qputenv("HOME", oldHome);
  oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
  oldData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldData);
}

}  // namespace
}  // namespace tarvek
