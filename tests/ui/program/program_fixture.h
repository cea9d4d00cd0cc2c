// The main window against kt512-sim for the programming tests: a memory
// file to compare with, the simulator's session lines, the sequence's
// commands pressed as the user presses them.
#pragma once

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "config/image_codec.h"
#include "fixture_libraries.h"
#include "config/value_list.h"
#include "transmit_fixture.h"

namespace tarvek::testing {

inline constexpr int kMemorySize = 0x1620;
inline constexpr int kChunks = 129;
inline constexpr int kAccessCodeAddress = 0x161C;
inline constexpr const char* kSimAccessCode = "7C3A";

// How a Send's log ends: the last row, or the one before a total-time row
// (which a Send that went well ends with).
inline QString Outcome(const QStringList& log) {
  if (log.size() >= 2 && log.last().startsWith(QStringLiteral("Czas całej operacji: "))) return log[log.size() - 2];
  return log.isEmpty() ? QString() : log.last();
}

class ProgramTest : public TransmitTest {
 protected:
  // These tests follow whole-image Sends (every chunk, the clock, repeats);
  // the Send of changed chunks only has tests of its own that switch it on.
  void SetUp() override {
    TransmitTest::SetUp();
    Settings().WriteInteger("Application", "SendChangedOnly", 0);
  }

  // A simulator whose memory file starts as zeros (the access code bytes
  // hold the usual code), so that what a Send leaves there is plainly the Send's.
  test::SimConfig ZeroMemorySim(std::vector<std::string> extra = {}) {
    memoryFile_ = folder_.path().toStdString() + "/memory.bin";
    std::ofstream(memoryFile_, std::ios::binary)
        << std::string(kAccessCodeAddress, '\0') << kSimAccessCode;
    test::SimConfig config;
    config.memory_file = memoryFile_;
    config.extra = std::move(extra);
    return config;
  }

  // The protocols folder holds only these stand-in libraries (target, file
  // name), instead of the program's own.
  void UseOnlyFixtureLibraries(const std::vector<std::pair<std::string, std::string>>& libraries) {
    const std::filesystem::path protocols = folder_.path().toStdString() + "/Program/Protocols";
    std::filesystem::remove_all(protocols);
    std::vector<std::pair<std::string, std::string>> sources;
    for (const auto& [target, name] : libraries) sources.emplace_back(test::FixtureLibrary(target), name);
    test::FillFolder(protocols, sources);
  }

  std::string MemoryBytes() const {
    std::ifstream file(memoryFile_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  // Connects the window to the simulator over TCP, as a finished connect
  // command leaves it.
  void Connect(const test::SimProcess& sim) {
    ASSERT_TRUE(OpenClient(sim));
    window_->SetConnected(true);
    window_->UpdateActions();
  }

  // The configuration as programming takes it.
  ValueList Stored() {
    ValueList list;
    EXPECT_TRUE(window_->StoreConfiguration(list));
    return list;
  }

  // The simulator's session lines as (operation, address or index, status).
  struct SessionLine {
    std::string op, where, status;
  };
  static std::vector<SessionLine> Sessions(const test::SimProcess& sim) {
    // The simulator's output arrives through a reader thread: wait until it
    // has stopped growing.
    for (std::size_t seen = sim.lines().size();;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      const std::size_t now = sim.lines().size();
      if (now == seen) break;
      seen = now;
    }
    std::vector<SessionLine> sessions;
    for (const std::string& text : sim.lines_starting("session ")) {
      std::istringstream words(text);
      std::string session, number, transport, op, next;
      words >> session >> number >> transport >> op >> next;
      SessionLine line{op, {}, {}};
      if (next != "->") {
        line.where = next;
        words >> next;
      }
      words >> line.status;
      sessions.push_back(line);
    }
    return sessions;
  }
  // "ADDR STATUS" of every session of one operation.
  static std::vector<std::string> Of(const test::SimProcess& sim, const std::string& op) {
    std::vector<std::string> found;
    for (const SessionLine& line : Sessions(sim)) {
      if (line.op == op) found.push_back(line.where + " " + line.status);
    }
    return found;
  }

  // A picture for the screenshot folder, when TARVEK_SHOTS_DIR names one.
  static void Shot(QWidget& widget, const QString& name) {
    const QString dir = qEnvironmentVariable("TARVEK_SHOTS_DIR");
    if (dir.isEmpty()) return;
    const bool hidden = widget.isHidden();
    widget.show();
    QApplication::processEvents();
    widget.grab().save(dir + u'/' + name + QStringLiteral(".png"));
    if (hidden) widget.hide();
  }

  void Trigger(const char* action) {
    QAction* command = window_->Action(QString::fromLatin1(action));
    ASSERT_TRUE(command->isEnabled()) << action;
    command->trigger();
  }

  std::string memoryFile_;
};

// Sends that go on without asking where to save the configuration first.
class ProgramTestWithoutSaveQuestion : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    noSaveQuestion_.emplace();
  }
  void TearDown() override {
    noSaveQuestion_.reset();
    ProgramTest::TearDown();
  }

 private:
  std::optional<SaveQuestionSkipped> noSaveQuestion_;
};

}  // namespace tarvek::testing
