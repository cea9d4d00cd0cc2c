// The main window with a new configuration, and small helpers to reach and
// drive the editor's real controls by name.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"
#include "window_fixture.h"

namespace tarvek::testing {

class EditorTest : public WindowTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    OpenWindow();
    window_->activateWindow();
    QApplication::processEvents();
  }

  TFDevice& Window() { return *window_; }
  ConfigEditor& Editor() { return window_->Editor(); }

  template <class T = QWidget>
  T* W(const QString& name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  template <class T = QWidget>
  T* W(const char* stem, int n) {
    return W<T>(QString::fromLatin1(stem) + QString::number(n));
  }

  void ChooseMode(bool gprs) { W<RadioGroup>(QStringLiteral("rgTrybKom"))->Button(gprs ? 0 : 1)->click(); }
  void ClickForward() { QTest::mouseClick(W<QPushButton>(QStringLiteral("bbForward")), Qt::LeftButton); }
  void ClickBack() { QTest::mouseClick(W<QPushButton>(QStringLiteral("bbBack")), Qt::LeftButton); }
  PageId Page() { return Editor().CurrentPage(); }

  // Keys typed one by one into the field, as the user types them.
  void Type(QWidget* field, const QString& text) {
    field->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(field, text);
  }

  // What the parameters page needs in GPRS mode.
  void FillMandatory() {
    Type(W(QStringLiteral("edPIN")), QStringLiteral("1234"));
    W<IpAddressEdit>(QStringLiteral("edRemoteIP1"))->SetText(QStringLiteral("10.1.2.3"));
    W<QLineEdit>(QStringLiteral("edNazwaAPN1"))->setText(QStringLiteral("internet"));
    W<QLineEdit>(QStringLiteral("edKonto"))->setText(QStringLiteral("1234"));
  }

  QStringList Messages() { return dialogs_->MessageTexts(); }
};

}  // namespace tarvek::testing
