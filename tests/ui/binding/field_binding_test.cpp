#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include "config/conversion_error.h"
#include "config/value_list.h"
#include "ui/editor/binding/field_binding.h"
#include "ui/editor/exit_rule.h"
#include "ui/editor/field_tag.h"
#include "ui/editor/widgets/coded_combo.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek {
namespace {

// One control of every bound kind, named after real parameters, created in
// an order different from the file's line order.
class BindingForm : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* group = new QGroupBox(&form);
    group->setObjectName("gbGroup");
    roaming = Make<QCheckBox>("cbRoaming", group);
    pin = Make<QLineEdit>("edPIN", &form);
    proto = Make<QComboBox>("cmAPNProto1", &form);
    proto->addItems({"Prywatny", "Publiczny"});
    reaction = Make<QComboBox>("cmWeRR1", &form);
    for (int code : {0, 4, 9}) AddCodedItem(reaction, QString::number(code), code);
    AddFieldFlags(reaction, ItemCodeValue);
    port = Make<QSpinBox>("edLocalPort", &form);
    port->setRange(0, 65535);
    ip = Make<IpAddressEdit>("edRemoteIP1", group);
    mode = Make<RadioGroup>("rgTrybKom", &form);
    mode->AddItem("GPRS", 2);
    mode->AddItem("CLIP/SMS", 0);
    AddFieldFlags(mode, ItemCodeValue);
    access = Make<RadioGroup>("rbAccessSrv", &form);
    for (const char* item : {"a", "b", "c"}) access->AddItem(item);
    label = Make<QLabel>("txKonto", &form);
    code = Make<QLineEdit>("edKodDostepu", &form);
    AddFieldFlags(code, DontLoads);
  }

  template <typename T>
  T* Make(const char* name, QWidget* parent) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
  }

  QWidget form;
  QCheckBox* roaming;
  QLineEdit* pin;
  QComboBox* proto;
  QComboBox* reaction;
  QSpinBox* port;
  IpAddressEdit* ip;
  RadioGroup* mode;
  RadioGroup* access;
  QLabel* label;
  QLineEdit* code;
};

TEST_F(BindingForm, SavesEveryKindInTheFileLineOrder) {
  roaming->setChecked(true);
  pin->setText("1234");
  proto->setCurrentIndex(1);
  ChooseItemCode(reaction, 9);
  port->setValue(8082);
  ip->SetText("192.168.1.10");
  mode->ChooseCode(0);
  access->SetItemIndex(2);
  code->setText("ABCD");
  label->setText("never written");
  ValueList list({"stale=1"});
  SaveFields(list, &form);
  EXPECT_EQ(list.lines(),
            (std::vector<std::string>{"rgTrybKom=0", "edPIN=1234", "cbRoaming=1",
                                      "rbAccessSrv=2", "edRemoteIP1=3232235786",
                                      "cmAPNProto1=1", "edLocalPort=8082", "cmWeRR1=9"}));
}

TEST_F(BindingForm, SavesOnlyInsideTheContainerAndAppendsWhenAsked) {
  roaming->setChecked(true);
  ValueList list({"first=1"});
  SaveFields(list, &form, form.findChild<QGroupBox*>("gbGroup"), true);
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"first=1", "cbRoaming=1", "edRemoteIP1=0"}));
}

TEST_F(BindingForm, RoundTripRestoresEveryKind) {
  roaming->setChecked(true);
  pin->setText("9876");
  proto->setCurrentIndex(1);
  ChooseItemCode(reaction, 4);
  port->setValue(16383);
  ip->SetText("10.20.30.40");
  mode->ChooseCode(2);
  access->SetItemIndex(1);
  ValueList saved;
  SaveFields(saved, &form);

  roaming->setChecked(false);
  pin->clear();
  proto->setCurrentIndex(0);
  ChooseItemCode(reaction, 0);
  port->setValue(1);
  ip->Clear();
  mode->ChooseCode(0);
  access->SetItemIndex(0);
  LoadFields(saved, &form);

  ValueList again;
  SaveFields(again, &form);
  EXPECT_EQ(again, saved);
}

TEST_F(BindingForm, LoadsTheDocumentedOddities) {
  label->setText("before");
  const ValueList list({"cbRoaming=7", "edPIN=1\t2\r3", "edRemoteIP1=-1062731510",
                        "txKonto=1234", "cmWeRR1=5", "rgTrybKom=2", "edKodDostepu=FFFF"});
  code->setText("ABCD");
  LoadFields(list, &form);
  EXPECT_TRUE(roaming->isChecked());
  EXPECT_EQ(pin->text(), "1 2 3");
  EXPECT_EQ(ip->Text(), "192.168.1.10");  // negative form from the image codec
  EXPECT_EQ(label->text(), "1234");
  EXPECT_EQ(reaction->currentIndex(), 0);  // unknown code: the first entry
  EXPECT_EQ(mode->ChosenCode(), 2);
  EXPECT_EQ(code->text(), "ABCD");  // DontLoads never takes part
}

TEST_F(BindingForm, MissingNamesKeepTheirStateAndIndexesOutOfRangeFollowTheirKind) {
  mode->ChooseCode(2);
  proto->setCurrentIndex(1);
  port->setValue(300);
  LoadFields(ValueList({"edLocalPort=99999"}), &form);
  EXPECT_EQ(mode->ChosenCode(), 2);
  EXPECT_EQ(proto->currentIndex(), 1);
  EXPECT_EQ(port->value(), 65535);

  LoadFields(ValueList({"cmAPNProto1=5", "rbAccessSrv=7"}), &form);
  EXPECT_EQ(proto->currentIndex(), -1);
  EXPECT_EQ(access->ItemIndex(), 2);  // nearest end
  LoadFields(ValueList({"rbAccessSrv=-3"}), &form);
  EXPECT_EQ(access->ItemIndex(), -1);

  ValueList list;
  reaction->setCurrentIndex(-1);
  SaveFields(list, &form);
  EXPECT_EQ(list.ReadText("cmWeRR1"), "0");  // coded and unchosen
  EXPECT_EQ(list.ReadText("cmAPNProto1"), "-1");
}

TEST_F(BindingForm, ANonNumberStopsTheLoadWhereItIs) {
  pin->setText("0000");
  const ValueList list({"edPIN=1111", "edLocalPort=abc", "cmWeRR1=9"});
  try {
    LoadFields(list, &form);
    FAIL() << "no conversion error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.value(), "abc");
  }
  EXPECT_EQ(pin->text(), "1111");  // visited before the failing field
  EXPECT_EQ(ChosenItemCode(reaction), 0);
}

TEST_F(BindingForm, ExitRulesRunBeforeSavingAndAfterLoading) {
  int runs = 0;
  SetExitRule(pin, [&runs](QWidget* field) {
    ++runs;
    auto* edit = static_cast<QLineEdit*>(field);
    edit->setText(edit->text().leftJustified(4, ' '));
    return true;
  });
  LoadFields(ValueList({"edPIN=12"}), &form);
  EXPECT_EQ(pin->text(), "12  ");
  pin->setText("7");
  ValueList list;
  SaveFields(list, &form);
  EXPECT_EQ(list.ReadText("edPIN"), "7   ");
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace tarvek
