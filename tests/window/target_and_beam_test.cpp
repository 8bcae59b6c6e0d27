// The window "Target and beam" from the main window: opened by Ctrl+T and by
// the context menus, made only then; its entries read as typed into the
// form's six inputs, the composition and the faults; "Fill the form" writes
// the six boxes and presses "calculate"; the tooltips of Z and A while they
// hold a compound's effective values.
//
// The reference values are computed apart, with mpmath at 40 digits, from
// Bethe's rule and the tables' atomic weights (H 1.008, C 12.011, O 15.999,
// IUPAC abridged) and CODATA 2018 masses (mₚc² 938.27208816 MeV,
// m_αc² 3727.3794066 MeV, u c² 931.49410242 MeV), and for ¹²C the atomic
// mass 12 u less six electrons plus their binding energy.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <cmath>

#include "window_part.h"
#include "core_reference.h"
#include "form_fixture.h"
#include "modal_box_recorder.h"
#include "user_actions.h"
#include "scattering/distribution/distribution_source.h"
#include "window/distribution_link.h"
#include "window/target_and_beam/target_and_beam_link.h"

namespace veltrano {

// The entries as a user gives them: four typed, two units picked.
struct Entries {
  QString projectile, energy, energyUnit, target, thickness, thicknessUnit;
};

}  // namespace veltrano

Q_DECLARE_METATYPE(veltrano::Entries)

namespace veltrano {

namespace {

const QString kEntry = QString::fromUtf16(kOpenTargetAndBeamText);
const QString kCaption = QStringLiteral("Target and beam");

void TypeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  QCompleter* completer = edit->completer();
  if (completer != nullptr && completer->completionMode() == QCompleter::PopupCompletion)
    completer->popup()->hide();
}

void PickUnit(QComboBox* units, const QString& unit) {
  const int index = units->findText(unit);
  QVERIFY2(index >= 0, qPrintable(unit));
  units->setCurrentIndex(index);
}

void Give(QWidget* window, const Entries& entries) {
  TypeInto(Part<QComboBox>(window, "Projectile")->lineEdit(), entries.projectile);
  TypeInto(Part<QLineEdit>(window, "Energy"), entries.energy);
  PickUnit(Part<QComboBox>(window, "EnergyUnit"), entries.energyUnit);
  TypeInto(Part<QLineEdit>(window, "Target"), entries.target);
  TypeInto(Part<QLineEdit>(window, "Thickness"), entries.thickness);
  PickUnit(Part<QComboBox>(window, "ThicknessUnit"), entries.thicknessUnit);
}

// The six numbers the window shows, in the form's order T, Z, z, A, t, a.
QStringList ShownInputs(QWidget* window) {
  QStringList texts;
  for (const char* name : {"Input1", "Input2", "Input3", "Input4", "Input5", "Input6"})
    texts << Part<QLineEdit>(window, name)->text();
  return texts;
}

// The composition table's rows, "symbol atoms" each.
QStringList CompositionRows(QWidget* window) {
  auto* table = Part<QTableWidget>(window, "Composition");
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row)
    rows << table->item(row, 0)->text() + u' ' + table->item(row, 1)->text();
  return rows;
}

double ShareSum(QWidget* window, int column) {
  auto* table = Part<QTableWidget>(window, "Composition");
  double sum = 0;
  for (int row = 0; row < table->rowCount(); ++row)
    sum += table->item(row, column)->text().toDouble();
  return sum;
}

bool Agrees(const QString& shown, double reference, double relative) {
  bool read = false;
  const double value = shown.toDouble(&read);
  return read && std::fabs(value - reference) <= relative * std::fabs(reference);
}

// Both links, as main() makes them (no distribution plugin is needed here).
struct Links {
  explicit Links(TForm1& form)
      : distribution(*new DistributionLink(form, {})),
        targetAndBeam(*new TargetAndBeamLink(form)) {}
  DistributionLink& distribution;
  TargetAndBeamLink& targetAndBeam;
};

}  // namespace

class TargetAndBeamTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensByCtrlTAndTheContextMenus_data();
  void OpensByCtrlTAndTheContextMenus();
  void TypedEntriesShowTheSixInputsAndTheComposition_data();
  void TypedEntriesShowTheSixInputsAndTheComposition();
  void EnergyLossAndTheThinFoilNoteAreShown_data();
  void EnergyLossAndTheThinFoilNoteAreShown();
  void FillTheFormCalculatesAsTypingTheSixTexts_data();
  void FillTheFormCalculatesAsTypingTheSixTexts();
  void BadInputIsNamedAndFillIsRefused_data();
  void BadInputIsNamedAndFillIsRefused();
  void TooltipsOfZAndANameTheCompound_data();
  void TooltipsOfZAndANameTheCompound();
  void EscapeClosesTheWindow_data();
  void EscapeClosesTheWindow();
  void NumbersFollowALocaleChangeWhileOpen();
};

void TargetAndBeamTest::OpensByCtrlTAndTheContextMenus_data() {
  QTest::addColumn<QString>("control");    // where the focus is or the right-click goes
  QTest::addColumn<QPoint>("rightClick");  // in the control; none: Ctrl+T there
  const QPoint keyboard(-1, -1);
  QTest::newRow("Ctrl+T, focus on calculate") << "Button1" << keyboard;
  QTest::newRow("Ctrl+T, focus in an input box") << "Edit2" << keyboard;
  QTest::newRow("menu of the form's background") << "TForm1" << QPoint(300, 300);
  QTest::newRow("menu over a label") << "Label17" << QPoint(20, 8);
  QTest::newRow("menu of the θ box") << "Edit14" << QPoint(20, 10);
}

void TargetAndBeamTest::OpensByCtrlTAndTheContextMenus() {
  QFETCH(QString, control);
  QFETCH(QPoint, rightClick);
  ShownForm form;
  Links links(*form);
  QWidget* target =
      control == QStringLiteral("TForm1") ? &*form : form->findChild<QWidget*>(control);
  QVERIFY(target != nullptr);
  // Made the first time it opens, not with the form.
  QCOMPARE(form->findChild<TargetAndBeamWindow*>(), nullptr);

  if (rightClick.x() < 0) {
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
  } else {
    const QStringList entries = PickFromContextMenu(target, rightClick, kEntry);
    // Beside the distribution's entry, after it.
    const qsizetype distribution = entries.indexOf(QString::fromUtf16(kOpenDistributionText));
    QVERIFY2(distribution >= 0 && entries.indexOf(kEntry) == distribution + 1,
             qPrintable(entries.join(u'|')));
  }
  QWidget* window = ShownWindowCaptioned(kCaption);
  QVERIFY(window != nullptr);
  QCOMPARE(window, links.targetAndBeam.Window());
  QTRY_VERIFY(window->isActiveWindow());
  QCOMPARE(window->parentWidget(), &*form);  // closes and ends with the form
  // Opened again, it is the same window, raised.
  QCOMPARE(links.targetAndBeam.Open(), window);
  QCOMPARE(form->findChildren<TargetAndBeamWindow*>().size(), 1);
}

void TargetAndBeamTest::TypedEntriesShowTheSixInputsAndTheComposition_data() {
  QTest::addColumn<Entries>("entries");
  QTest::addColumn<QList<double>>("six");  // T, Z, z, A, t, a
  QTest::addColumn<QStringList>("composition");
  QTest::addColumn<QString>("densityShows");
  QTest::addColumn<bool>("massNote");
  const double aProton = 0.99999263349174393;
  QTest::newRow("p, 50 MeV, nickel: the element itself")
      << Entries{"p", "50", "MeV", "Ni", "1", "mg/cm²"}
      << QList<double>{50, 28, 1, 58.6934, 1, aProton} << QStringList{"Ni 1"} << "8.902 g/cm³"
      << false;
  QTest::newRow("p, 0.05 GeV, water, 10 µm")
      << Entries{"p", "0.05", "GeV", "water", "10", "µm"}
      << QList<double>{50, 7.17065676910285, 1, 13.8878998615518, 1, aProton}
      << QStringList{"H 2", "O 1"} << "S = Σ nZ(Z+1) / Σ nA = 4.21871 mol/g" << false;
  QTest::newRow("alpha at 5 MeV/u, Mylar, 10 µm")
      << Entries{"alpha", "5", "MeV/u", "mylar", "10", "µm"}
      << QList<double>{20.007530895345204, 6.46627133891574, 2, 12.8145900576285, 1.4,
                       3.9725704258541436}
      << QStringList{"H 8", "C 10", "O 4"} << "1.4 g/cm³" << false;
  QTest::newRow("12C at 100 MeV/u, a formula with its density, 6 µm")
      << Entries{"12C", "100", "MeV/u", "C10H8O4 1.39 g/cm3", "6", "µm"}
      << QList<double>{1199.670964287627, 6.46627133891574, 6, 12.8145900576285, 0.834,
                       11.909958851028734}
      << QStringList{"H 8", "C 10", "O 4"} << "1.39 g/cm³ (given)" << false;
  QTest::newRow("water by mass fractions, 1 g/cm²")
      << Entries{"p", "50", "MeV", "H 0.111894 O 0.888106", "0.001", "g/cm²"}
      << QList<double>{50, 7.17075210894057, 1, 13.8881410015331, 1, aProton}
      << QStringList{"H 0.111006", "O 0.0555101"} << "4.21874 mol/g" << false;
  QTest::newRow("units typed in the entries win over the lists'")
      << Entries{"p", "0.05 GeV", "MeV", "Ni", "100 ug/cm2", "mg/cm²"}
      << QList<double>{50, 28, 1, 58.6934, 0.1, aProton} << QStringList{"Ni 1"} << "8.902 g/cm³"
      << false;
  QTest::newRow("an ion with no tabulated mass: mass number times u")
      << Entries{"100Sn", "10", "MeV/u", "Au", "1", "mg/cm²"}
      << QList<double>{1000, 79, 50, 196.966570, 1, 100 * 931.49410242 / 938.279}
      << QStringList{"Au 1"} << "19.3" << true;
}

void TargetAndBeamTest::TypedEntriesShowTheSixInputsAndTheComposition() {
  QFETCH(Entries, entries);
  QFETCH(QList<double>, six);
  QFETCH(QStringList, composition);
  QFETCH(QString, densityShows);
  QFETCH(bool, massNote);
  ShownForm form;
  Links links(*form);
  QWidget* window = links.targetAndBeam.Open();
  Give(window, entries);

  QCOMPARE(Part<QLabel>(window, "Message")->text(), QString());
  const QStringList shown = ShownInputs(window);
  for (int i = 0; i < 6; ++i)
    QVERIFY2(Agrees(shown[i], six[i], 1e-12),
             qPrintable(QStringLiteral("box %1 shows %2").arg(i + 1).arg(shown[i])));
  QCOMPARE(shown[2], QString::number(six[2]));  // the charge as a whole number
  QCOMPARE(CompositionRows(window), composition);
  QVERIFY(std::fabs(ShareSum(window, 2) - 1) < 1e-5);  // mass fractions
  QVERIFY(std::fabs(ShareSum(window, 3) - 1) < 1e-5);  // shares of χc²
  const QString density = Part<QLabel>(window, "Density")->text();
  QVERIFY2(density.contains(densityShows), qPrintable(density));
  const QString note = Part<QLabel>(window, "MassNote")->text();
  QVERIFY2(note.contains(QStringLiteral("mass number times u")) == massNote, qPrintable(note));
  QCOMPARE(Part<QLabel>(window, "MassNote")->isVisibleTo(window), massNote);
  QVERIFY(Part<QPushButton>(window, "FillButton")->isEnabled());
}

void TargetAndBeamTest::EnergyLossAndTheThinFoilNoteAreShown_data() {
  QTest::addColumn<Entries>("entries");
  QTest::addColumn<QString>("energyLossShows");
  QTest::addColumn<QString>("note");  // the start of the thin-foil note, or empty
  QTest::newRow("a thin foil: the exit energy, no note")
      << Entries{"p", "50", "MeV", "Ni", "1", "mg/cm²"} << "Energy loss: exit energy 49.99"
      << "";
  QTest::newRow("so thin that the loss follows Landau")
      << Entries{"p", "50", "MeV", "Ni", "1", "mg/cm²"} << ": Landau, most probable loss 0.00"
      << "";
  QTest::newRow("protons through 5 g/cm² of water lose 44 %")
      << Entries{"p", "100", "MeV", "water", "5", "g/cm²"}
      << "I = 75 eV: the material's measured value"
      << "the beam loses 44 % of its energy in this foil";
  QTest::newRow("α stop inside 1 mm of aluminium")
      << Entries{"alpha", "5", "MeV", "Al", "1", "mm"}
      << "Energy loss: the beam stops inside the foil, at its CSDA range"
      << "5 MeV α stop inside 1 mm of Al, about ";
}

void TargetAndBeamTest::EnergyLossAndTheThinFoilNoteAreShown() {
  QFETCH(Entries, entries);
  QFETCH(QString, energyLossShows);
  QFETCH(QString, note);
  ShownForm form;
  Links links(*form);
  QWidget* window = links.targetAndBeam.Open();
  Give(window, entries);
  const QString energyLoss = Part<QLabel>(window, "EnergyLoss")->text();
  QVERIFY2(energyLoss.contains(energyLossShows), qPrintable(energyLoss));
  auto* noteLine = Part<QLabel>(window, "ThinFoilNote");
  if (note.isEmpty())
    QVERIFY2(noteLine->text().isEmpty(), qPrintable(noteLine->text()));
  else
    QVERIFY2(noteLine->text().startsWith(note), qPrintable(noteLine->text()));
  QCOMPARE(noteLine->isVisibleTo(window), !note.isEmpty());
  // The guard only tells: the form is filled as before.
  QVERIFY(Part<QPushButton>(window, "FillButton")->isEnabled());
}

void TargetAndBeamTest::FillTheFormCalculatesAsTypingTheSixTexts_data() {
  QTest::addColumn<Entries>("entries");
  QTest::addColumn<double>("thicknessMetres");  // NaN: the density is not known
  QTest::addColumn<QString>("foilInWords");     // for the figures' captions
  QTest::newRow("p, 50 MeV, 1 mg/cm² nickel")
      << Entries{"p", "50", "MeV", "Ni", "1", "mg/cm²"} << 1e-5 / 8.902
      << QStringLiteral("50 MeV protons through 1 mg/cm² Ni (1.12 µm)");
  QTest::newRow("alpha, 5 MeV/u, 10 µm Mylar")
      << Entries{"alpha", "5", "MeV/u", "Mylar", "10", "µm"} << 10e-6
      << QStringLiteral("5 MeV/u α particles through 10 µm Mylar (1.4 mg/cm²)");
  QTest::newRow("d, 1 GeV, 0.5 mm Kapton")
      << Entries{"d", "1", "GeV", "Kapton", "0.5", "mm"} << 0.5e-3
      << QStringLiteral("1 GeV deuterons through 0.5 mm Kapton (71 mg/cm²)");
  QTest::newRow("e-, 20 MeV, 2 cm of air")
      << Entries{"e-", "20", "MeV", "air", "2", "cm"} << 0.02
      << QStringLiteral("20 MeV electrons through 2 cm of air (2.41 mg/cm²)");
  QTest::newRow("mu-, 1 TeV, 10 m of water")
      << Entries{"mu-", "1", "TeV", "water", "10", "m"} << 10.0
      << QStringLiteral("1 TeV negative muons through 10 m water (1000 g/cm²)");
  QTest::newRow("p, 50 MeV, 1 mg/cm² of a formula with no density")
      << Entries{"p", "50", "MeV", "C10H8O4", "1", "mg/cm²"} << std::nan("")
      << QStringLiteral("50 MeV protons through 1 mg/cm² C10H8O4");
}

void TargetAndBeamTest::FillTheFormCalculatesAsTypingTheSixTexts() {
  QFETCH(Entries, entries);
  QFETCH(double, thicknessMetres);
  QFETCH(QString, foilInWords);
  ShownForm form;
  Links links(*form);
  QWidget* window = links.targetAndBeam.Open();
  Give(window, entries);
  const QStringList six = ShownInputs(window);
  QSignalSpy presses(&*form, &TForm1::Calculated);

  QTest::mouseClick(Part<QPushButton>(window, "FillButton"), Qt::LeftButton);
  QCOMPARE(presses.size(), 1);
  QCOMPARE(presses.at(0).at(0).toBool(), true);
  QCOMPARE(InputTexts(*form), six);
  const QStringList filledResults = ResultTexts(*form);

  // The same six texts typed into a fresh form and calculated.
  ShownForm typed;
  for (int i = 0; i < 6; ++i) {
    QLineEdit* box = BoxEdit(*typed, kInputBoxes[i]);
    box->selectAll();
    QTest::keyClicks(box, six[i]);
  }
  QTest::mouseClick(typed->Button1, Qt::LeftButton);
  QCOMPARE(filledResults, ResultTexts(*typed));
  for (const QString& result : filledResults) QVERIFY(!result.isEmpty());

  // The distribution follows the filled press as any other.
  std::string failure;
  const std::optional<DistributionSource> source =
      DistributionSourceOf(typed->LastOutcome(), failure);
  QVERIFY(source && links.distribution.Calculations().lastSuccessful);
  QCOMPARE(links.distribution.Calculations().lastSuccessful->chiC, source->chiC);
  QCOMPARE(links.distribution.Calculations().lastSuccessful->B, source->B);

  // The foil's thickness goes with the filled press, and no further than
  // the form's inputs stay as filled.
  const std::optional<double> thickness = links.distribution.Calculations().foilThicknessMetres;
  if (std::isnan(thicknessMetres)) {
    QVERIFY(!thickness);
  } else {
    QVERIFY(thickness);
    QVERIFY2(std::fabs(*thickness - thicknessMetres) <= 1e-14 * thicknessMetres,
             qPrintable(QString::number(*thickness, 'g', 17)));
  }
  QCOMPARE(links.distribution.Calculations().foilInWords, foilInWords);
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QCOMPARE(links.distribution.Calculations().foilThicknessMetres.has_value(),
           thickness.has_value());
  QLineEdit* t = BoxEdit(*form, kInputBoxes[4]);
  t->selectAll();
  QTest::keyClicks(t, QStringLiteral("2"));
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QVERIFY(links.distribution.Calculations().lastSuccessful);
  QVERIFY(!links.distribution.Calculations().foilThicknessMetres);
  QVERIFY(links.distribution.Calculations().foilInWords.isEmpty());
}

void TargetAndBeamTest::BadInputIsNamedAndFillIsRefused_data() {
  QTest::addColumn<Entries>("entries");
  QTest::addColumn<QString>("messageStarts");  // the entry's name
  QTest::addColumn<QString>("messageHas");     // where it stands, or what it is
  const Entries good{"p", "50", "MeV", "Mylar", "10", "µm"};
  Entries entries = good;
  entries.projectile = "12Xx";
  QTest::newRow("unknown element of an ion") << entries << "Projectile: "
                                             << "Xx";
  entries = good;
  entries.energy = "fifty";
  QTest::newRow("energy that is no number") << entries << "Energy: "
                                            << "(at character 1)";
  entries = good;
  entries.energy = "-5";
  QTest::newRow("energy below zero") << entries << "Energy: "
                                     << "";
  entries = good;
  entries.target = "C10H8Xx4";
  QTest::newRow("unknown symbol in a formula") << entries << "Target: "
                                               << "(at character 6)";
  entries = good;
  entries.target = "Ca5(PO4 3F";
  QTest::newRow("unbalanced parenthesis") << entries << "Target: "
                                          << "(at character ";
  entries = good;
  entries.target = "H 0.5 O 0.4";
  QTest::newRow("mass fractions that do not add up") << entries << "Target: "
                                                     << "";
  entries = good;
  entries.target = "Mylar 0 g/cm3";
  QTest::newRow("density of zero") << entries << "Target: "
                                   << "";
  entries = good;
  entries.thickness = "10 furlongs";
  QTest::newRow("a unit typed in the entry that is none") << entries << "Thickness: "
                                                          << "unknown thickness unit 'furlongs'";
  entries = good;
  entries.thickness = "0";
  QTest::newRow("thickness of zero") << entries << "Thickness: "
                                     << "";
  entries = good;
  entries.target = "C2H4";
  QTest::newRow("length through a target of no known density") << entries << "Thickness: "
                                                               << "density";
  entries = good;
  entries.thickness = "1e-9";
  QTest::newRow("foil too thin for the form") << entries << "Thickness: "
                                              << "inny blad";
}

void TargetAndBeamTest::BadInputIsNamedAndFillIsRefused() {
  QFETCH(Entries, entries);
  QFETCH(QString, messageStarts);
  QFETCH(QString, messageHas);
  ShownForm form;
  Links links(*form);
  QWidget* window = links.targetAndBeam.Open();
  Give(window, entries);

  auto* message = Part<QLabel>(window, "Message");
  QVERIFY2(message->text().startsWith(messageStarts), qPrintable(message->text()));
  QVERIFY2(message->text().contains(messageHas), qPrintable(message->text()));
  QVERIFY(message->isVisibleTo(window));
  auto* fill = Part<QPushButton>(window, "FillButton");
  QVERIFY(!fill->isEnabled());

  const QStringList before = InputTexts(*form);
  QSignalSpy presses(&*form, &TForm1::Calculated);
  QTest::mouseClick(fill, Qt::LeftButton);
  QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
  QCOMPARE(presses.size(), 0);
  QCOMPARE(InputTexts(*form), before);

  // Put right, the message goes and the form can be filled.
  Give(window, Entries{"p", "50", "MeV", "Mylar", "10", "µm"});
  QCOMPARE(message->text(), QString());
  QVERIFY(fill->isEnabled());
}

void TargetAndBeamTest::TooltipsOfZAndANameTheCompound_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("editedBox");  // typed into by hand afterwards; "" for none
  QTest::addColumn<bool>("noteAfterEdit");
  QTest::newRow("compound, left alone") << "Mylar"
                                        << "" << true;
  QTest::newRow("compound, then Z typed over") << "Kapton"
                                               << "Edit2" << false;
  QTest::newRow("compound, then A typed over") << "H2O"
                                               << "Edit4" << false;
  QTest::newRow("compound, then T typed over") << "CD2"
                                               << "Edit1" << true;
  QTest::newRow("one element: its own Z and A") << "Au"
                                                << "" << false;
}

void TargetAndBeamTest::TooltipsOfZAndANameTheCompound() {
  QFETCH(QString, target);
  QFETCH(QString, editedBox);
  QFETCH(bool, noteAfterEdit);
  ShownForm form;
  const QString zTip = form->Edit2->toolTip();
  const QString aTip = form->Edit4->toolTip();
  Links links(*form);
  QWidget* window = links.targetAndBeam.Open();
  Give(window, Entries{"p", "50", "MeV", target, "1", "mg/cm²"});
  QTest::mouseClick(Part<QPushButton>(window, "FillButton"), Qt::LeftButton);

  const bool compound = target != QStringLiteral("Au");
  for (QLineEdit* box : {form->Edit2, form->Edit4}) {
    const QString tip = box->toolTip();
    QVERIFY2(tip.startsWith(box == form->Edit2 ? zTip : aTip), qPrintable(tip));
    QCOMPARE(tip.contains(QStringLiteral("effective")), compound);
    QCOMPARE(tip.contains(QStringLiteral("\"%1\"").arg(target)), compound);
  }

  if (!editedBox.isEmpty()) {
    auto* box = form->findChild<QLineEdit*>(editedBox);
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
  }
  QCOMPARE(form->Edit2->toolTip().contains(QStringLiteral("effective")), noteAfterEdit);
  QCOMPARE(form->Edit4->toolTip().contains(QStringLiteral("effective")), noteAfterEdit);
  if (!noteAfterEdit) {
    QCOMPARE(form->Edit2->toolTip(), zTip);
    QCOMPARE(form->Edit4->toolTip(), aTip);
  }

  // Filled again for an element, the boxes are its own again.
  Give(window, Entries{"p", "50", "MeV", "Ni", "1", "mg/cm²"});
  QTest::mouseClick(Part<QPushButton>(window, "FillButton"), Qt::LeftButton);
  QCOMPARE(form->Edit2->toolTip(), zTip);
  QCOMPARE(form->Edit4->toolTip(), aTip);
}

void TargetAndBeamTest::EscapeClosesTheWindow_data() {
  QTest::addColumn<QString>("focus");  // where Esc is pressed
  QTest::newRow("in the energy") << "Energy";
  QTest::newRow("in the target") << "Target";
  QTest::newRow("in the projectile's box") << "Projectile";
  QTest::newRow("on the button") << "FillButton";
}

void TargetAndBeamTest::EscapeClosesTheWindow() {
  QFETCH(QString, focus);
  ShownForm form;
  Links links(*form);
  QWidget* window = links.targetAndBeam.Open();
  Give(window, Entries{"p", "50", "MeV", "Mylar", "10", "µm"});
  window->activateWindow();  // as a click on it would, after the completions
  QTRY_COMPARE(QApplication::activeWindow(), window);
  auto* control = window->findChild<QWidget*>(focus);
  QVERIFY(control != nullptr);
  control->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY(!window->isVisible());
  QVERIFY(form->isVisible());

  // Opened again, it is the same window with the same entries.
  QCOMPARE(links.targetAndBeam.Open(), window);
  QVERIFY(window->isVisible());
  QCOMPARE(Part<QLineEdit>(window, "Target")->text(), QStringLiteral("Mylar"));
  QVERIFY(Part<QPushButton>(window, "FillButton")->isEnabled());
}

// The form reads its separators anew when the regional settings change;
// the window, open meanwhile, shows its numbers and the six texts with the
// new ones, and a filling calculates.
void TargetAndBeamTest::NumbersFollowALocaleChangeWhileOpen() {
  if (!LocaleInstalled("de_DE.UTF-8")) QSKIP("the locale de_DE.UTF-8 is not installed");
  ShownForm form;
  Links links(*form);
  QWidget* window = links.targetAndBeam.Open();
  Give(window, Entries{"alpha", "5", "MeV/u", "Mylar", "10", "µm"});
  auto* density = Part<QLabel>(window, "Density");
  const QStringList before = ShownInputs(window);
  QVERIFY2(before[1].startsWith(QStringLiteral("6.466")), qPrintable(before[1]));  // Z_eff
  QVERIFY2(density->text().contains(QStringLiteral("1.4 g/cm³")), qPrintable(density->text()));

  {
    RegionalSettings german("de_DE.UTF-8");
    QTRY_VERIFY2(ShownInputs(window)[1].startsWith(QStringLiteral("6,466")),
                 qPrintable(ShownInputs(window).join(u'|')));
    QStringList commas = before;
    commas.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
    QCOMPARE(ShownInputs(window), commas);
    QVERIFY2(density->text().contains(QStringLiteral("1,4 g/cm³")), qPrintable(density->text()));
    auto* table = Part<QTableWidget>(window, "Composition");
    QVERIFY2(table->item(0, 2)->text().startsWith(QStringLiteral("0,")),
             qPrintable(table->item(0, 2)->text()));  // a mass fraction

    QSignalSpy presses(&*form, &TForm1::Calculated);
    QTest::mouseClick(Part<QPushButton>(window, "FillButton"), Qt::LeftButton);
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.at(0).at(0).toBool(), true);
    QCOMPARE(InputTexts(*form), commas);
  }
  QTRY_COMPARE(ShownInputs(window), before);  // and back
}

}  // namespace veltrano

QTEST_MAIN(veltrano::TargetAndBeamTest)
#include "target_and_beam_test.moc"
