/*
 * Tests the field binding, which saves a form's named controls into a ValueList and loads them
 * back from an opened configuration. The BindingForm fixture builds one control of each kind, some
 * of them inside a group box. The tests cover the order of saved lines, saving limited to a
 * container, the round trip, loading without change handlers, unchosen combo entries and exit
 * rules.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include "config/opened_configuration.h"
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
  // The controls are created in a different order from the expected saved lines, so that order
  // comes from the binding. With ItemCodeValue, cmWeRR1 and rgTrybKom save the chosen item's code
  // instead of its index; for example, CLIP/SMS is the second item but saves as 0.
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

  // The parent takes ownership, and the object name is the key the binding writes in the list.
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
  // The address is saved as its 32-bit value: 192·2^24 + 168·2^16 + 1·2^8 + 10 = 3232235786.
  ip->SetText("192.168.1.10");
  mode->ChooseCode(0);
  access->SetItemIndex(2);
  code->setText("ABCD");
  // txKonto is a label, and no line for it appears in the saved list.
  label->setText("never written");
  // stale=1 is missing from the result, so a plain SaveFields replaces the list's lines instead of
  // adding to them.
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
  // Passing the group box and true keeps first=1 and appends only the two controls inside the box;
  // the empty IP edit saves as 0.
  SaveFields(list, &form, form.findChild<QGroupBox*>("gbGroup"), true);
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"first=1", "cbRoaming=1", "edRemoteIP1=0"}));
}

TEST_F(BindingForm, AnOpenedConfigurationRestoresEveryKind) {
  roaming->setChecked(true);
  pin->setText("9876");
  proto->setCurrentIndex(1);
  ChooseItemCode(reaction, 4);
  port->setValue(16383);
  ip->SetText("200.20.30.40");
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
  code->setText("ABCD");
  LoadOpenedFields(OpenConfiguration(saved), &form);

  ValueList again;
  SaveFields(again, &form);
  EXPECT_EQ(again, saved);
  EXPECT_EQ(code->text(), "ABCD");  // DontLoads never takes part
}

// The opened values are final: a field's change handler would see the
// editor half-loaded, so none runs.
TEST_F(BindingForm, OpenedValuesAreSetWithoutRunningChangeHandlers) {
  int changes = 0;
  for (QWidget* w : BoundFields(&form)) {
    if (auto* box = qobject_cast<QCheckBox*>(w)) QObject::connect(box, &QCheckBox::toggled, [&] { ++changes; });
    if (auto* edit = qobject_cast<QLineEdit*>(w)) QObject::connect(edit, &QLineEdit::textChanged, [&] { ++changes; });
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
    }
    if (auto* spin = qobject_cast<QSpinBox*>(w)) QObject::connect(spin, &QSpinBox::valueChanged, [&] { ++changes; });
    if (auto* group = qobject_cast<RadioGroup*>(w)) {
      QObject::connect(group, &RadioGroup::itemIndexChanged, [&] { ++changes; });
    }
    if (auto* address = qobject_cast<IpAddressEdit*>(w)) {
      QObject::connect(address, &IpAddressEdit::changed, [&] { ++changes; });
    }
  }
  // -1062731510 is 3232235786 − 2^32, the signed form of the same address, and it opens as
  // 192.168.1.10.
  LoadOpenedFields(OpenConfiguration(ValueList({"cbRoaming=1", "edPIN=4321", "cmAPNProto1=0", "cmWeRR1=9",
                                                "edLocalPort=9000", "edRemoteIP1=-1062731510", "rbAccessSrv=2"})),
                   &form);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(roaming->isChecked());
  EXPECT_EQ(pin->text(), "4321");
  EXPECT_EQ(ip->Text(), "192.168.1.10");
  EXPECT_EQ(port->value(), 9000);
  EXPECT_EQ(ChosenItemCode(reaction, -1), 9);
  EXPECT_EQ(access->ItemIndex(), 2);
}

// In CLIP/SMS mode a GPRS reaction is opened as none chosen; the longer
// list on the form must not turn that into its entry with code 0.
TEST_F(BindingForm, AReactionOpenedAsNoChoiceStaysUnchosen) {
  ChooseItemCode(reaction, 4);
  // The combo's codes are 0, 4 and 9, so 16 matches none of them; the load leaves the combo at
  // index -1 instead of keeping 4 or choosing code 0.
  LoadOpenedFields(OpenConfiguration(ValueList({"rgTrybKom=0", "cmWeRR1=16"})), &form);
  EXPECT_EQ(reaction->currentIndex(), -1);
  EXPECT_EQ(mode->ChosenCode(), 0);
}

TEST_F(BindingForm, AnUnchosenEntrySavesAsItsKindSays) {
  ValueList list;
  // With nothing chosen, the coded combo saves 0 while the plain combo saves its index, -1.
  reaction->setCurrentIndex(-1);
  proto->setCurrentIndex(-1);
  SaveFields(list, &form);
  EXPECT_EQ(list.ReadText("cmWeRR1"), "0");  // coded and unchosen
  EXPECT_EQ(list.ReadText("cmAPNProto1"), "-1");
}

TEST_F(BindingForm, ExitRulesRunBeforeSavingAndAfterLoading) {
  int runs = 0;
  // The rule pads the PIN to four characters. It runs once after loading ("12" becomes "12  ") and
  // once before saving ("7" becomes "7   "), which makes two runs.
  SetExitRule(pin, [&runs](QWidget* field) {
    ++runs;
    auto* edit = static_cast<QLineEdit*>(field);
    edit->setText(edit->text().leftJustified(4, ' '));
    return true;
  });
  LoadOpenedFields(OpenConfiguration(ValueList({"edPIN=12"})), &form);
  EXPECT_EQ(pin->text(), "12  ");
  pin->setText("7");
  ValueList list;
  SaveFields(list, &form);
  EXPECT_EQ(list.ReadText("edPIN"), "7   ");
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace tarvek
