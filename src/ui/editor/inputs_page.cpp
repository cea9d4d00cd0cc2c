// The inputs/outputs page: eight input lines, power reports, protections,
// outputs, the activity test and the GPRS summary, built from descriptions.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/editor/editor_parts.h"
#include "ui/editor/field_factory.h"
#include "ui/editor/field_rules.h"
#include "ui/editor/field_tag.h"
#include "ui/editor/widgets/coded_combo.h"

namespace tarvek {

namespace {

// The columns of an input line, left to right, with their headings.
enum Column { kWe, kOpis, kTyp, kPob, kWyz, kRR, kAlarm, kKodA, kBbA, kNumA, kPowrot, kKodP, kBbP, kNumP, kColumns };
// Indexed by Column, so the order must follow the enum. The two phone-button columns (kBbA and
// kBbP) have empty headings. A "\n" inside a heading breaks it onto several label lines.
const std::array<const char*, kColumns> kHeadings = {
    "We", "Opis", "Typ", "Czas \npobudzenia\n[x 100 ms]", "Ilość\nwyzwoleń\n(0 = zawsze)",
    "Reakcja", "Wyzwolenie", "Kod alarmu", "", "Telefony CLIP/SMS", "Powrót", "Kod powrotu", "",
    "Telefony CLIP/SMS"};
// Minimum widths of the grid columns, also used as the fixed widths of the fields placed in them.
// Also indexed by Column.
const std::array<int, kColumns> kWidths = {18, 100, 46, 52, 52, 122, 24, 80, 23, 110, 24, 80, 23, 110};

// Returns its argument, so a field can be sized and added to the grid in one expression.
QWidget* Sized(QWidget* w, int width) {
  w->setFixedWidth(width);
  return w;
}

}  // namespace

// Fills page[3] and the members in[], power[], out[] and test, the protection and test-interval
// spin boxes, and the GPRS summary labels. It connects each control to its refresh and change
// handlers. The page has a grid of input lines on top and a bottom row split into left (power
// reports, outputs), middle (protections, GPRS summary) and the activity test group.
void ConfigEditor::Impl::BuildInputsPage() {
  QWidget* p = page[3];
  auto* pageLayout = new QVBoxLayout(p);
  pageLayout->setContentsMargins(6, 4, 6, 4);
  pageLayout->setSpacing(4);

  // Input lines.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  // Grid row 0 holds the headings, so input n later occupies grid row n.
  for (int c = 0; c < kColumns; ++c) {
    auto* heading = MakeLabel(p, QString::fromUtf8(kHeadings[c]));
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    grid->addWidget(heading, 0, c);
    grid->setColumnMinimumWidth(c, kWidths[c]);
  }
  // Each report of a line: its tick box, code field, phone button, phones.
  auto makeReport = [&](ReportControls& r, int id, const char* box, const char* code,
                        const char* button, const char* phones, int row, int firstColumn) {
    // Places a report in four consecutive columns starting at firstColumn. For kAlarm (6), the
    // code goes to column 7 with width 80, the button to 8 and the phones to 9 with width 110. For
    // kPowrot (10), they go to 11, 12 and 13.
    r.id = id;
    r.box = MakeCheck(p, Numbered(box, row));
    r.code = MakeEdit(p, Numbered(code, row));
    r.button = MakePhoneButton(p, Numbered(button, row));
    r.phones = MakeReadOnlyLine(p, Numbered(phones, row));
    // Every report code field starts disabled.
    r.code->setEnabled(false);
    AttachReportCodeRules(r.code);
    PaintGreenWhileFocused(r.box);
    // The phones line carries the report id in the low bits together with the DontLoads flag.
    // Input 3's alarm has id 0x42, so its tag is 0x04000042.
    SetFieldTag(r.phones, DontLoads | static_cast<std::uint32_t>(id));
    grid->addWidget(r.box, row, firstColumn, Qt::AlignCenter);
    grid->addWidget(Sized(r.code, kWidths[firstColumn + 1]), row, firstColumn + 1);
    grid->addWidget(r.button, row, firstColumn + 2);
    grid->addWidget(Sized(r.phones, kWidths[firstColumn + 3]), row, firstColumn + 3);
  };
  for (int n = 1; n <= kInputCount; ++n) {
    // Input numbers start at 1, while in[] starts at 0.
    InputRow& row = in[n - 1];
    grid->addWidget(MakeLabel(p, QString::number(n)), n, kWe, Qt::AlignCenter);
    row.opis = MakeEdit(p, Numbered("edWeOpis", n));
    row.opis->setText(QStringLiteral("Wejście %1").arg(n));
    // The description field gets its own pointer captured. Its exit handler marks the
    // configuration changed only when Updating() is false.
    AttachDescriptionRules(row.opis, [this, edit = row.opis] {
      if (!Updating()) Changed(edit);
    });
    row.typ = MakeCombo(p, Numbered("cmWeTyp", n), {QStringLiteral("NO"), QStringLiteral("NC")});
    // With the range 1 to 100 and the heading's unit of 100 ms, this spans 0.1 to 10 s.
    row.pob = MakeSpin(p, Numbered("edWePob", n), 1, 100, 1);
    row.wyz = MakeSpin(p, Numbered("edWeWyz", n), 0, 255, 0);
    // The reaction list is created without items. AddFieldFlags ORs ItemCodeValue into its tag, so
    // any tag it already had is kept.
    row.rr = MakeCombo(p, Numbered("cmWeRR", n), {});
    AddFieldFlags(row.rr, ItemCodeValue);
    const std::array<std::pair<QWidget*, Column>, 5> fields = {
        std::pair<QWidget*, Column>{row.opis, kOpis}, {row.typ, kTyp}, {row.pob, kPob},
        {row.wyz, kWyz}, {row.rr, kRR}};
    for (const auto& [w, c] : fields) grid->addWidget(Sized(w, kWidths[c]), n, c);
    // Alarm ids run from 0x40 for input 1 upward, and return ids from 0x60. Input 8 gets 0x47 and
    // 0x67.
    makeReport(row.alarm, 0x40 + n - 1, "cbAlarm", "edSBLongWeA", "bbAlarm", "edSBNumA", n, kAlarm);
    makeReport(row.ret, 0x60 + n - 1, "cbPowrot", "edSBLongWeP", "bbPowrot", "edSBNumP", n, kPowrot);

    // Captures the input number rather than a widget pointer and looks up in[n - 1].rr when it
    // runs. The line is refreshed before the change is recorded.
    QObject::connect(row.rr, &QComboBox::currentIndexChanged, self, [this, n] {
      if (Updating()) return;
      RefreshInputLine(n);
      Changed(in[n - 1].rr);
    });
    for (QCheckBox* box : {row.alarm.box, row.ret.box}) {
      // The box pointer is captured so that Changed is told which of the two boxes was clicked.
      // During Updating() nothing happens.
      QObject::connect(box, &QCheckBox::clicked, self, [this, n, box] {
        if (Updating()) return;
        RefreshInputLine(n);
        Changed(box);
      });
    }
    // This handler runs on every value change, including ones made by code, since valueChanged has
    // no Updating() check here.
    QObject::connect(row.wyz, &QSpinBox::valueChanged, self, [this] { edWeWyzChange(); });
    // Captures the address of the row's ReportControls inside in[], so the phone editor works on
    // that same object.
    for (ReportControls* r : {&row.alarm, &row.ret}) {
      QObject::connect(r->button, &QToolButton::clicked, self, [this, r] { EditPhoneField(*r, true); });
    }
  }
  // The empty column after the last input column takes all spare width, keeping the input columns
  // at their set widths on the left.
  grid->setColumnStretch(kColumns, 1);
  pageLayout->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(6);
  // Stretch factor 1 lets the bottom row take the page's remaining height, while the input grid
  // keeps its natural height.
  pageLayout->addLayout(bottom, 1);
  auto* left = new QVBoxLayout;
  auto* middle = new QVBoxLayout;
  bottom->addLayout(left);
  bottom->addLayout(middle);

  // Power reports.
  {
    auto* group = new QGroupBox(QStringLiteral("Raporty o zasilaniu"), p);
    group->setObjectName(QStringLiteral("gbTechAlarms"));
    auto* g = new QGridLayout(group);
    g->setVerticalSpacing(2);
    g->addWidget(MakeLabel(group, QStringLiteral("Kod raportu")), 0, 2);
    laSBNumV = MakeLabel(group, QStringLiteral("GPRS/SMS"), QStringLiteral("laSBNumV"));
    g->addWidget(laSBNumV, 0, 4);
    struct PowerRow {
      const char* label;
      const char* box;
      const char* code;
      const char* button;
      const char* phones;
      int id;
    };
    // Each power report keeps its own fixed id, which ends up in its phones tag just as with the
    // input reports.
    const std::array<PowerRow, kPowerReportCount> rows = {
        PowerRow{"Zły AKU", "cbAlarmV", "edSBKodLong4", "bbAlarmV", "edSBNumVA", 0x5F},
        PowerRow{"Aku OK", "cbPowrotV", "edSBKodLong5", "bbPowrotV", "edSBNumVP", 0x7F},
        PowerRow{"Brak 230V", "cbBrak230", "edSBBrak230", "bbBrak230", "edSBNumA230", 0x5E},
        PowerRow{"Powrót 230V", "cbPowrot230", "edSBPowrot230", "bbPowrot230", "edSBNumP230", 0x7E}};
    for (int i = 0; i < kPowerReportCount; ++i) {
      ReportControls& r = power[i];
      const PowerRow& d = rows[i];
      r.id = d.id;
      r.box = MakeCheck(group, QString::fromLatin1(d.box), QString::fromUtf8(d.label));
      r.code = MakeEdit(group, QString::fromLatin1(d.code));
      r.code->setEnabled(false);
      AttachReportCodeRules(r.code);
      r.button = MakePhoneButton(group, QString::fromLatin1(d.button));
      r.phones = MakeReadOnlyLine(group, QString::fromLatin1(d.phones));
      SetFieldTag(r.phones, DontLoads | static_cast<std::uint32_t>(d.id));
      PaintGreenWhileFocused(r.box);
      // The check box spans columns 0 and 1. The code (width 80) and phones (width 120) sit under
      // the "Kod raportu" and "GPRS/SMS" headings in columns 2 and 4.
      g->addWidget(r.box, i + 1, 0, 1, 2);
      g->addWidget(Sized(r.code, 80), i + 1, 2);
      g->addWidget(r.button, i + 1, 3);
      g->addWidget(Sized(r.phones, 120), i + 1, 4);
      // QCheckBox::clicked is emitted only by user interaction or click(), not by setChecked, so
      // loading values does not reach this handler.
      QObject::connect(r.box, &QCheckBox::clicked, self, [this, i] {
        RefreshPowerReport(power[i]);
        Changed(power[i].box);
      });
      QObject::connect(r.button, &QToolButton::clicked, self, [this, i] { EditPhoneField(power[i], true); });
    }
    // The 230V report delay, 5 to 255 minutes. Its changes go to edHBGodzChange, the same handler
    // as the SMS/CLIP test hours.
    edOpRapZas = MakeSpin(group, QStringLiteral("edOpRapZas"), 5, 255, 5);
    g->addWidget(MakeLabel(group, QStringLiteral("Opóźnienie raportu o braku 230V [min]")), 5, 0, 1, 3);
    g->addWidget(edOpRapZas, 5, 3, 1, 2, Qt::AlignLeft);
    QObject::connect(edOpRapZas, &QSpinBox::valueChanged, self, [this] { edHBGodzChange(); });
    left->addWidget(group);
  }

  // Outputs.
  {
    auto* group = new QGroupBox(QStringLiteral("Wyjścia"), p);
    group->setObjectName(QStringLiteral("grWyjscia"));
    auto* g = new QGridLayout(group);
    g->setVerticalSpacing(2);
    g->addWidget(MakeLabel(group, QStringLiteral("Wyjście")), 0, 0);
    g->addWidget(MakeLabel(group, QStringLiteral("Rodzaj")), 0, 1);
    g->addWidget(MakeLabel(group, QStringLiteral("Czas trwania poziomu aktywnego [s]")), 0, 2);
    // Output n occupies grid row n below the heading row.
    for (int n = 1; n <= kOutputCount; ++n) {
      OutputRow& o = out[n - 1];
      o.kind = MakeCombo(group, Numbered("cmWyMonoBi", n),
                         {QStringLiteral("monostabilne"), QStringLiteral("bistabilne")});
      o.time = MakeSpin(group, Numbered("edWyCzas", n), 1, 9999, 1);
      g->addWidget(MakeLabel(group, QString::number(n)), n, 0, Qt::AlignCenter);
      g->addWidget(o.kind, n, 1);
      g->addWidget(o.time, n, 2, Qt::AlignLeft);
      // Unlike the input handlers, this one has no Updating() check. cmWyMonoBiChange(n) runs
      // before the change is recorded.
      QObject::connect(o.kind, &QComboBox::currentIndexChanged, self, [this, n] {
        cmWyMonoBiChange(n);
        Changed(out[n - 1].kind);
      });
    }
    // Column 3 is empty and stretches, so the three output columns stay at their natural widths.
    g->setColumnStretch(3, 1);
    left->addWidget(group);
    left->addStretch(1);
  }

  // Protections.
  {
    auto* group = new QGroupBox(QStringLiteral("Zabezpieczenia"), p);
    group->setObjectName(QStringLiteral("gbZabezp"));
    auto* g = new QGridLayout(group);
    g->setVerticalSpacing(2);
    struct Row {
      QSpinBox** field;
      const char* name;
      int min, max, value;
    };
    // Each row holds the address of the member pointer, so the loop can create the spin box and
    // store it in the right member. The last three numbers are passed to MakeSpin, for example 0,
    // 255 and 255 for edMaxSMS.
    const std::array<Row, 4> rows = {
        Row{&edResetIlWyzw, "edResetIlWyzw", 1, 24, 1}, Row{&edCzestSMS, "edCzestSMS", 0, 9, 0},
        Row{&edHBIlPow, "edHBIlPow", 1, 10, 10}, Row{&edMaxSMS, "edMaxSMS", 0, 255, 255}};
    for (int i = 0; i < 4; ++i) {
      *rows[i].field = MakeSpin(group, QString::fromLatin1(rows[i].name), rows[i].min, rows[i].max,
                                rows[i].value);
      auto* label = MakeFieldCaption(group, *rows[i].field);
      // Column 0 is the stretching one, so long captions wrap there instead of widening the group.
      label->setWordWrap(true);
      g->addWidget(label, i, 0);
      g->addWidget(*rows[i].field, i, 1);
    }
    cbBezZabezp = MakeCheck(group, QStringLiteral("cbBezZabezp"), QStringLiteral("Bez zabezpieczeń"));
    g->addWidget(cbBezZabezp, 4, 0, 1, 2);
    // The extended report stays a parameter but is not offered.
    auto* cbSN = MakeCheck(group, QStringLiteral("cbSN"), QStringLiteral("Raport rozszerzony"));
    cbSN->hide();
    g->addWidget(cbSN, 5, 0, 1, 2);
    g->setColumnStretch(0, 1);
    // toggled, unlike clicked, also fires when the state is set by code. cbBezZabezpClick
    // therefore runs during loading as well.
    QObject::connect(cbBezZabezp, &QCheckBox::toggled, self, [this] { cbBezZabezpClick(); });
    middle->addWidget(group);
  }

  // The GPRS summary of the parameters page.
  {
    grGPRSHints = new QGroupBox(QStringLiteral("GPRS"), p);
    grGPRSHints->setObjectName(QStringLiteral("grGPRSHints"));
    auto* g = new QGridLayout(grGPRSHints);
    g->setVerticalSpacing(2);
    // Each caption is paired with the address of the member label that shows its value. names[]
    // supplies those labels' object names at the same index.
    const std::array<std::pair<const char*, QLabel**>, 3> lines = {
        std::pair<const char*, QLabel**>{"Konto:", &txKonto}, {"Rodzaj APN:", &txProto}, {"Połączenie:", &txIP}};
    const std::array<const char*, 3> names = {"txKonto", "txProto", "txIP"};
    for (int i = 0; i < 3; ++i) {
      g->addWidget(MakeLabel(grGPRSHints, QString::fromUtf8(lines[i].first)), i, 0);
      *lines[i].second = MakeLabel(grGPRSHints, QString(), QString::fromLatin1(names[i]));
      (*lines[i].second)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      g->addWidget(*lines[i].second, i, 1);
    }
    g->setColumnStretch(1, 1);
    middle->addWidget(grGPRSHints);
    middle->addStretch(1);
  }

  // Activity test.
  {
    gbSBTestAkt = new QGroupBox(QStringLiteral("Test aktywności"), p);
    gbSBTestAkt->setObjectName(QStringLiteral("gbSBTestAkt"));
    auto* g = new QGridLayout(gbSBTestAkt);
    g->setVerticalSpacing(3);
    cmRodzPow = MakeCombo(gbSBTestAkt, QStringLiteral("cmRodzPow"),
                          {QStringLiteral("brak"), QStringLiteral("CLIP"), QStringLiteral("CLIP+SMS"),
                           QStringLiteral("CLIP/SMS"), QStringLiteral("SMS")});
    cmRodzPowGPRS = MakeCombo(gbSBTestAkt, QStringLiteral("cmRodzPowGPRS"),
                              {QStringLiteral("NIE"), QStringLiteral("TAK oraz..."), QStringLiteral("TAK lub...")});
    // Only the GPRS list's caption is kept in a member. The other captions are created inline and
    // not stored.
    laRodzPowGPRS = MakeFieldCaption(gbSBTestAkt, cmRodzPowGPRS, QStringLiteral("laRodzPowGPRS"));
    g->addWidget(MakeFieldCaption(gbSBTestAkt, cmRodzPow), 0, 0);
    g->addWidget(cmRodzPow, 0, 1, 1, 2);
    g->addWidget(laRodzPowGPRS, 1, 0);
    g->addWidget(cmRodzPowGPRS, 1, 1, 1, 2);
    // The activity test has no check box of its own, only a code, a button and phones. Its tag is
    // DontLoads | 0x80, which is 0x04000080.
    test.id = 0x80;
    test.code = MakeEdit(gbSBTestAkt, QStringLiteral("edSBKod8"));
    test.code->setEnabled(false);
    AttachReportCodeRules(test.code);
    test.button = MakePhoneButton(gbSBTestAkt, QStringLiteral("bbTest"));
    test.phones = MakeReadOnlyLine(gbSBTestAkt, QStringLiteral("edSBNumTest"));
    SetFieldTag(test.phones, DontLoads | 0x80u);
    g->addWidget(MakeFieldCaption(gbSBTestAkt, test.code), 2, 0);
    g->addWidget(test.code, 2, 1, 1, 2);
    g->addWidget(MakeFieldCaption(gbSBTestAkt, test.phones), 3, 0);
    g->addWidget(test.button, 3, 1);
    g->addWidget(test.phones, 3, 2);
    // The two repeat intervals share one shape.
    auto makeInterval = [&](QGroupBox*& group, const char* groupName, const char* caption,
                            QSpinBox*& hours, const char* hoursName, QSpinBox*& minutes,
                            const char* minutesName) {
      // Writes the new group and spin boxes through the reference parameters into the members
      // passed in. Hours run from 0 to 999 and minutes from 1 to 59. The returned layout is not
      // used by either call.
      group = new QGroupBox(QString::fromUtf8(caption), gbSBTestAkt);
      group->setObjectName(QString::fromLatin1(groupName));
      auto* row = new QGridLayout(group);
      row->setVerticalSpacing(2);
      hours = MakeSpin(group, QString::fromLatin1(hoursName), 0, 999, 255);
      minutes = MakeSpin(group, QString::fromLatin1(minutesName), 1, 59, 59);
      row->addWidget(MakeFieldCaption(group, hours), 0, 0);
      row->addWidget(hours, 0, 1);
      row->addWidget(MakeLabel(group, QStringLiteral("godz.")), 0, 2);
      row->addWidget(minutes, 0, 3);
      row->addWidget(MakeLabel(group, QStringLiteral("min.")), 0, 4);
      row->setColumnStretch(5, 1);
      return row;
    };
    makeInterval(gbTestGPRS, "gbTestGPRS", "Testy GPRS", edHBGodzGPRS, "edHBGodzGPRS", edHBMinGPRS,
                 "edHBMinGPRS");
    makeInterval(gbTest, "gbTest", "Testy SMS/CLIP", edHBGodz, "edHBGodz", edHBMin, "edHBMin");
    // The CLIP length also serves the input lines' CLIP reactions, so it
    // sits beside the SMS/CLIP test group rather than in it: inside, a
    // disabled test group would lock it even where its rule enables it.
    cmDlugoscCLIP = MakeCombo(gbSBTestAkt, QStringLiteral("cmDlugoscCLIP"),
                              {QStringLiteral("Krótki"), QStringLiteral("Średni"), QStringLiteral("Długi")});
    // Grid rows of the test group: 0 and 1 the two reaction lists, 2 the code, 3 the phones, 4 and
    // 5 the GPRS and SMS/CLIP intervals, 6 the CLIP length, 7 the ring test. Row 8 is empty and
    // takes the spare height.
    g->addWidget(gbTestGPRS, 4, 0, 1, 3);
    g->addWidget(gbTest, 5, 0, 1, 3);
    g->addWidget(MakeFieldCaption(gbSBTestAkt, cmDlugoscCLIP), 6, 0);
    g->addWidget(cmDlugoscCLIP, 6, 1, 1, 2);
    cbTestOnRing = MakeCheck(gbSBTestAkt, QStringLiteral("cbTestOnRing"),
                             QStringLiteral("Odpowiadaj testem na dzwonienie"));
    g->addWidget(cbTestOnRing, 7, 0, 1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(8, 1);
    // Only the test group stretches in the bottom row, so the left and middle columns keep their
    // natural widths.
    bottom->addWidget(gbSBTestAkt, 1);

    for (QComboBox* list : {cmRodzPow, cmRodzPowGPRS}) {
      // Both reaction lists share one handler that re-evaluates the whole test group. While
      // Updating() is true, nothing is refreshed or marked.
      QObject::connect(list, &QComboBox::currentIndexChanged, self, [this, list] {
        if (Updating()) return;
        RefreshTests();
        Changed(list);
      });
    }
    // No Updating() check here, and toggled also fires on programmatic changes, so loading this
    // box also refreshes the tests and records a change.
    QObject::connect(cbTestOnRing, &QCheckBox::toggled, self, [this] {
      RefreshTests();
      Changed(cbTestOnRing);
    });
    QObject::connect(edHBGodz, &QSpinBox::valueChanged, self, [this] { edHBGodzChange(); });
    // The GPRS hours have their own handler, while the SMS/CLIP hours share edHBGodzChange with
    // the 230V delay.
    QObject::connect(edHBGodzGPRS, &QSpinBox::valueChanged, self, [this] { edHBGodzGPRSChange(); });
    QObject::connect(test.button, &QToolButton::clicked, self, [this] { EditPhoneField(test, true); });
  }
}

}  // namespace tarvek
