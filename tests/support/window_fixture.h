// A main window in a fresh program folder (Dane/, Program/) with scripted
// dialogs, for tests that drive the real window on the offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "scripted_dialogs.h"
#include "ui/common/app_context.h"
#include "ui/shell/tfdevice.h"

namespace tarvek::testing {

// While it lives, a Send goes on without first asking where to save the
// configuration, as the program does with /DONTSAVE.
class SaveQuestionSkipped {
 public:
  SaveQuestionSkipped() : previous_(App().skipSave) { App().skipSave = true; }
  ~SaveQuestionSkipped() { App().skipSave = previous_; }
  SaveQuestionSkipped(const SaveQuestionSkipped&) = delete;
  SaveQuestionSkipped& operator=(const SaveQuestionSkipped&) = delete;

 private:
  bool previous_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    QDir(folder_.path()).mkpath(QStringLiteral("Dane"));
    QDir(folder_.path()).mkpath(QStringLiteral("Program/Protocols"));
    InitAppContext(folder_.path(), false);
  }

  void TearDown() override {
    if (window_) {
      // Closing asks its questions; tests that care script them themselves.
      window_->State().ClearModified();
      dialogs_->answers.assign({Answer::Yes});
      window_->close();
      window_.reset();
    }
  }

  // Creates the window and runs its first show as the program does.
  TFDevice& OpenWindow(StartupDecision decision = {}) {
    window_ = std::make_unique<TFDevice>(std::move(decision));
    DropNoLibraryWarning();
    window_->show();
    // The window acts on the command line from the event loop, once shown.
    QApplication::processEvents();
    window_->FirstShow();
    return *window_;
  }

  // The test folder has no protocol libraries; the start-up warning about
  // that is not what most window tests look at.
  void DropNoLibraryWarning() {
    auto& shown = dialogs_->messages;
    std::erase_if(shown, [](const ShownMessage& m) {
      return m.text.startsWith(QStringLiteral("Brak bibliotek obsługi transmisji!"));
    });
  }

  QString DataPath(const QString& name) const {
    return folder_.path() + QStringLiteral("/Dane/") + name;
  }

  QTemporaryDir folder_;
  ScopedScriptedDialogs dialogs_;
  std::unique_ptr<TFDevice> window_;
};

}  // namespace tarvek::testing
