/*
 * Tests protocol library discovery in a fresh temporary folder, which FillFolder fills with
 * prebuilt fixture libraries under file names each test chooses. ListLibraryFiles only names the
 * shared-library files. FindProtocolLibraries identifies each one, keeps those that pass the
 * device's library mask and family, and reports a second library of one protocol as a failure.
 * IdentifyLibrary must release whatever it opened. LoadProtocolLibrary keeps a library mapped in a
 * TLoadedLibrary record until UnloadProtocolLibrary runs or another load goes into the same
 * record.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "comm/library_discovery.h"
#include "comm/loaded_library.h"
#include "comm/operation_table.h"
#include "fixture_libraries.h"

namespace tarvek {
namespace {

using test::FillFolder;
using test::FixtureLibrary;
using test::IsLoadedInProcess;

class DiscoveryTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return dir_.path().toStdString(); }
  DiscoveryResult Discover() {
    // Scans only the fixture's folder, with the same mask and family that the two-folder call in
    // the package test uses.
    return FindProtocolLibraries(Folder().string(), kDevice.LibraryMask, kLibraryFamily);
  }
  // Keeps the result's order, so one vector comparison checks both which libraries were kept and
  // how they were ranked.
  static std::vector<std::string> Files(const DiscoveryResult& result) {
    std::vector<std::string> names;
    for (const auto& library : result.Libraries) names.push_back(library.FileName);
    return names;
  }
  QTemporaryDir dir_;
};

TEST_F(DiscoveryTest, ListsSharedLibrariesOfAnyCaseInCaseBlindOrder) {
  // The extension matches in any letter case, and notes.txt is skipped although it holds a valid
  // library. The expected a.So, B.SO, c.so is case-blind order; plain byte order would put B.SO
  // first.
  FillFolder(Folder(), {{FixtureLibrary("fixture_local20_o1"), "c.so"},
                        {FixtureLibrary("fixture_local20_o1"), "B.SO"},
                        {FixtureLibrary("fixture_local20_o1"), "a.So"},
                        {FixtureLibrary("fixture_local20_o1"), "notes.txt"}});
  // A directory whose name ends in .so must not be listed, so a matching name alone is not enough.
  std::filesystem::create_directories(Folder() / "folder.so");
  EXPECT_EQ(ListLibraryFiles(Folder().string()), (std::vector<std::string>{"a.So", "B.SO", "c.so"}));
}

// Of nine files only four pass. The expected B.SO, c.so, d.so, a.so puts the two _o5 libraries
// first, ordered between themselves by case-blind name, and puts the _o1 library last even though
// a.so comes first by name.
TEST_F(DiscoveryTest, KeepsTheModelsLibrariesLargerOrderFirstAndEqualOrdersByName) {
  FillFolder(Folder(), {{FixtureLibrary("fixture_local20_o1"), "a.so"},
                        {FixtureLibrary("fixture_net40_o5"), "B.SO"},
                        {FixtureLibrary("fixture_net60_o5"), "c.so"},
                        {FixtureLibrary("fixture_other_kind80"), "d.so"},
                        // Left out: another model's protocol, a missing export,
                        // another family, another library type.
                        {FixtureLibrary("fixture_p10"), "e.so"},
                        {FixtureLibrary("fixture_no_info"), "f.so"},
                        {FixtureLibrary("fixture_no_tl"), "g.so"},
                        {FixtureLibrary("fixture_family3"), "h.so"},
                        {FixtureLibrary("fixture_type1"), "i.so"}});
  const DiscoveryResult result = Discover();
  EXPECT_TRUE(result.Success);
  EXPECT_EQ(Files(result), (std::vector<std::string>{"B.SO", "c.so", "d.so", "a.so"}));
  ASSERT_EQ(result.Libraries.size(), 4u);
  // Protocol and Family are read from each library itself. The kept network fixture reports family
  // 4.
  EXPECT_EQ(result.Libraries[0].Info.Protocol, 0x40);
  EXPECT_EQ(result.Libraries[0].Family, 4u);
  // LibraryCaption joins a kind word and the library's name in brackets. These three checks cover
  // the network, other and local kinds.
  EXPECT_EQ(LibraryCaption(result.Libraries[0].Info), "Sieciowa (Siec B)");
  EXPECT_EQ(LibraryCaption(result.Libraries[2].Info), "Inna (Modem)");
  EXPECT_EQ(LibraryCaption(result.Libraries[3].Info), "Lokalna (Port A)");
}

// Files are examined in case-blind order a, b, C, d. C.so repeats the 0x20 protocol of a.so, so
// the scan stops there and d.so is never reached. The two libraries already found stay in file
// order rather than being ranked as on success.
TEST_F(DiscoveryTest, SecondLibraryOfOneProtocolStopsWithWhatWasFoundInFileOrder) {
  FillFolder(Folder(), {{FixtureLibrary("fixture_local20_o1"), "a.so"},
                        {FixtureLibrary("fixture_net40_o5"), "b.so"},
                        {FixtureLibrary("fixture_dup20_o3"), "C.so"},
                        {FixtureLibrary("fixture_net60_o5"), "d.so"}});
  const DiscoveryResult result = Discover();
  EXPECT_FALSE(result.Success);
  EXPECT_EQ(Files(result), (std::vector<std::string>{"a.so", "b.so"}));
  // With one folder both names are bare file names. The two-folder test gets full paths instead.
  EXPECT_EQ(result.DuplicateListed, "a.so");
  EXPECT_EQ(result.DuplicateFile, "C.so");
  EXPECT_EQ(DuplicateProtocolText(result.DuplicateListed, result.DuplicateFile),
            "Protokół został zdefiniowany w więcej niż jednej bibliotece.\n"
            "Biblioteka \"a.so\" oraz biblioteka \"C.so\" opisują ten sam protokół.");
}

// Installed, the package's folder and the user's folder are one list: the
// user's extra library is found beside the package's, remembers where it
// lives, and a second library of one Protocol is refused across folders.
TEST_F(DiscoveryTest, PackageAndUserFoldersFormOneListWithOneDuplicateRule) {
  const std::filesystem::path package = Folder() / "package";
  const std::filesystem::path user = Folder() / "user";
  std::filesystem::create_directories(package);
  std::filesystem::create_directories(user);
  FillFolder(package, {{FixtureLibrary("fixture_local20_o1"), "serial.so"}});
  FillFolder(user, {{FixtureLibrary("fixture_net40_o5"), "extra.so"}});
  // The user folder is given with a trailing slash and the package folder without one.
  const std::vector<std::string> folders{package.string(), user.string() + "/"};
  DiscoveryResult result = FindProtocolLibraries(folders, kDevice.LibraryMask, kLibraryFamily);
  EXPECT_TRUE(result.Success);
  // Ranking runs over both folders together, so the user's extra.so comes before the package's
  // serial.so.
  EXPECT_EQ(Files(result), (std::vector<std::string>{"extra.so", "serial.so"}));
  ASSERT_EQ(result.Libraries.size(), 2u);
  // Folder is stored with exactly one trailing slash: it is added to the package path, and kept
  // but not doubled for the user path.
  EXPECT_EQ(result.Libraries[0].Folder, user.string() + "/");
  EXPECT_EQ(result.Libraries[1].Folder, package.string() + "/");

  // A user library that reuses protocol 0x20 under the package library's file name makes the whole
  // second scan fail. The package copy, from the first folder listed, is the one already found,
  // and both names are full paths.
  FillFolder(user, {{FixtureLibrary("fixture_dup20_o3"), "serial.so"}});
  result = FindProtocolLibraries(folders, kDevice.LibraryMask, kLibraryFamily);
  EXPECT_FALSE(result.Success);
  EXPECT_EQ(result.DuplicateListed, (package / "serial.so").string());
  EXPECT_EQ(result.DuplicateFile, (user / "serial.so").string());
}

// Each target is added to the same folder and identified on its own. Only the complete fixture
// yields information, and no case, passing or failing, may leave its file mapped in the process.
TEST_F(DiscoveryTest, IdentificationNeverLeavesALibraryLoaded) {
  const char* targets[] = {"fixture_local20_o1", "fixture_no_info", "fixture_no_tl", "fixture_family3",
                           "fixture_type1"};
  for (const char* target : targets) {
    const std::string path = (Folder() / (std::string(target) + ".so")).string();
    FillFolder(Folder(), {{FixtureLibrary(target), std::string(target) + ".so"}});
    const auto found = IdentifyLibrary(path, kLibraryFamily);
    EXPECT_EQ(found.has_value(), std::string(target) == "fixture_local20_o1") << target;
    EXPECT_FALSE(IsLoadedInProcess(path)) << target;
  }
  // Without a family filter any family is taken.
  const std::string other = (Folder() / "fixture_family3.so").string();
  // Family 0 switches the family filter off, so the family-3 library is taken and reports its own
  // family. A file that does not exist simply gives no value.
  ASSERT_TRUE(IdentifyLibrary(other, 0).has_value());
  EXPECT_EQ(IdentifyLibrary(other, 0)->Family, 3u);
  EXPECT_FALSE(IdentifyLibrary((Folder() / "absent.so").string(), 0).has_value());
}

// A successful load keeps the library mapped and fills the record. Loading a library that lacks
// the session export into the same record first releases the held library and then fails, leaving
// the record empty and neither file mapped.
TEST_F(DiscoveryTest, LoadingKeepsTheLibraryUntilUnloadAndRefusesAMissingExport) {
  FillFolder(Folder(), {{FixtureLibrary("fixture_local20_o1"), "good.so"},
                        {FixtureLibrary("fixture_no_session"), "partial.so"}});
  const std::string good = (Folder() / "good.so").string();
  const std::string partial = (Folder() / "partial.so").string();
  TLoadedLibrary record;
  ASSERT_TRUE(LoadProtocolLibrary(good, record));
  EXPECT_FALSE(IsLoadingLibrary());
  EXPECT_TRUE(record.IsLoaded());
  EXPECT_EQ(record.Info().Protocol, 0x20);
  EXPECT_TRUE(IsLoadedInProcess(good));

  // Loading another first lets go of the one held; a missing export leaves
  // nothing loaded at all.
  EXPECT_FALSE(LoadProtocolLibrary(partial, record));
  EXPECT_FALSE(record.IsLoaded());
  // The session entry point is cleared as well, so nothing in the record still points into the
  // released library.
  EXPECT_EQ(record.DoCommSession, nullptr);
  EXPECT_FALSE(IsLoadedInProcess(good));
  EXPECT_FALSE(IsLoadedInProcess(partial));
  EXPECT_FALSE(IsLoadingLibrary());

  ASSERT_TRUE(LoadProtocolLibrary(good, record));
  // Releases the library mapped by the second successful load and clears the record again.
  UnloadProtocolLibrary(record);
  EXPECT_FALSE(record.IsLoaded());
  EXPECT_FALSE(IsLoadedInProcess(good));
}

}  // namespace
}  // namespace tarvek
