// The scattering widths of "Target and beam": for the foil its entries read,
// the form's θ, the Molière–Bethe model's θ₁/ₑ and θ₀, Highland's θ₀ and
// x/X₀, each shown with what it measures and with the very digits
// veltrano-batch --scattering prints for the same four fields; α′, its
// warning and the model's other notes below them.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "window_part.h"
#include "batch/scattering_lines.h"
#include "window/target_and_beam/target_and_beam_window.h"

namespace veltrano {

namespace {

void Pick(QComboBox* units, const QString& unit) {
  const int index = units->findText(unit);
  QVERIFY2(index >= 0, qPrintable(unit));
  units->setCurrentIndex(index);
}

// The batch's columns for one line of four fields, by their header names.
QString BatchColumn(const std::string& line, const QString& name) {
  const QStringList header = QString::fromStdString(batch::ScatteringHeader()).mid(2).split(u'\t');
  const QStringList columns = QString::fromStdString(batch::ScatteringLine(line)).split(u'\t');
  const qsizetype index = header.indexOf(name);
  if (index < 0 || index >= columns.size()) qFatal("no column %s", qPrintable(name));
  return columns[index];
}

}  // namespace

class TargetAndBeamWidthsTest : public QObject {
  Q_OBJECT

 private slots:
  void WidthsAreTheBatchDigitsEachWithItsDefinition_data();
  void WidthsAreTheBatchDigitsEachWithItsDefinition();
  void NotesSayWhereTheModelIsWeakOrHasNoWidth_data();
  void NotesSayWhereTheModelIsWeakOrHasNoWidth();

 private:
  // A window with `decimal` as the form's separator, given the entries.
  static QWidget* Given(const QString& decimal, const QString& projectile, const QString& energy,
                        const QString& energyUnit, const QString& target, const QString& thickness,
                        const QString& thicknessUnit);
};

QWidget* TargetAndBeamWidthsTest::Given(const QString& decimal, const QString& projectile,
                                        const QString& energy, const QString& energyUnit,
                                        const QString& target, const QString& thickness,
                                        const QString& thicknessUnit) {
  NumberFormat format;
  format.decimalSeparator = decimal.toStdString();
  auto* window = new TargetAndBeamWindow([format] { return format; });
  Part<QComboBox>(window, "Projectile")->setCurrentText(projectile);
  Part<QLineEdit>(window, "Energy")->setText(energy);
  Pick(Part<QComboBox>(window, "EnergyUnit"), energyUnit);
  Part<QLineEdit>(window, "Target")->setText(target);
  Part<QLineEdit>(window, "Thickness")->setText(thickness);
  Pick(Part<QComboBox>(window, "ThicknessUnit"), thicknessUnit);
  return window;
}

void TargetAndBeamWidthsTest::WidthsAreTheBatchDigitsEachWithItsDefinition_data() {
  QTest::addColumn<QString>("decimal");
  QTest::addColumn<QStringList>("entries");  // projectile, energy, unit, target, thickness, unit
  // Hanson's gold foil, a thick proton foil that slows the beam, a compound
  // and a gas, and decimal commas.
  QTest::newRow("15.7 MeV e- through 18.66 mg/cm2 Au")
      << "." << QStringList{"e-", "15.7", "MeV", "Au", "18.66", "mg/cm²"};
  QTest::newRow("158.6 MeV p through 11.19 g/cm2 Al")
      << "." << QStringList{"p", "158.6", "MeV", "Al", "11190", "mg/cm²"};
  QTest::newRow("50 MeV p through 12 um Mylar, decimal comma")
      << "," << QStringList{"p", "50", "MeV", "Mylar", "12", "µm"};
  QTest::newRow("2.25 MeV e- through 26.6 mg/cm2 Al, decimal comma")
      << "," << QStringList{"e-", "2.25", "MeV", "Al", "26.6", "mg/cm²"};
}

void TargetAndBeamWidthsTest::WidthsAreTheBatchDigitsEachWithItsDefinition() {
  QFETCH(QString, decimal);
  QFETCH(QStringList, entries);
  std::unique_ptr<QWidget> window(
      Given(decimal, entries[0], entries[1], entries[2], entries[3], entries[4], entries[5]));
  const QString widths = Part<QLabel>(window.get(), "ModelWidths")->text();

  // The same foil as one batch line, in the batch's own spelling.
  const QStringList& f = entries;
  const std::string line = (f[0] + u'\t' + f[1] + u' ' + f[2] + u'\t' + f[3] + u'\t' + f[4] + u' ' +
                            QString(f[5]).replace(QStringLiteral("µ"), QStringLiteral("u")))
                               .toStdString();
  const auto shown = [&](const QString& column) {
    QString digits = BatchColumn(line, column);
    if (digits.isEmpty()) qFatal("the batch has no %s for this foil", qPrintable(column));
    return digits.replace(u'.', decimal);
  };
  const struct {
    const char* column;
    QString expected;
  } widthsShown[] = {
      {"form_theta_deg", "The form: θ = %1°"},
      {"theta_1e_deg", "θ₁/ₑ = %1°, the 1/e angle of the space-angle density"},
      {"theta0_mrad", "θ₀ = θ₁/ₑ/√2 = %1 mrad, the projected Gaussian core"},
      {"chi_c_rad", "χc = %1 rad"},
      {"B", "B = %1"},
      {"highland_theta0_mrad", "Highland: θ₀ = %1 mrad, a Gaussian fitted to the central 98 %"},
      {"x_over_X0", "x/X₀ = %1"},
  };
  for (const auto& width : widthsShown) {
    const QString expected = width.expected.arg(shown(QString::fromLatin1(width.column)));
    QVERIFY2(widths.contains(expected), qPrintable(expected + u'\n' + widths));
  }
  QVERIFY2(widths.contains(QStringLiteral("Molière–Bethe, Coulomb-corrected, with energy loss")),
           qPrintable(widths));
  const QString alpha = QStringLiteral("α′ = zZ/(137β) = %1").arg(shown("alpha_born"));
  QVERIFY2(widths.contains(alpha), qPrintable(alpha + u'\n' + widths));
}

void TargetAndBeamWidthsTest::NotesSayWhereTheModelIsWeakOrHasNoWidth_data() {
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QStringList>("widthsHold");
  QTest::addColumn<QStringList>("notesHold");
  // Slow α through a heavy foil: α′ well above 1.
  QTest::newRow("5 MeV alpha through 1 um Au")
      << QStringList{"alpha", "5", "MeV", "Au", "1", "µm"}
      << QStringList{"θ₁/ₑ = ", "Highland: θ₀ = "}
      << QStringList{"> 1: Molière's screening angle is least reliable here"};
  // A beam that stops: no width, and where it stops.
  QTest::newRow("5 MeV p stopping in 1 mm Al")
      << QStringList{"p", "5", "MeV", "Al", "1", "mm"}
      << QStringList{"Molière–Bethe, Coulomb-corrected, with energy loss: no width"}
      << QStringList{"the beam stops inside the target"};
  // A heavy ion named without its charge: the charge the model takes.
  QTest::newRow("238U at 11.4 MeV/u through 100 ug/cm2 C")
      << QStringList{"238U", "11.4", "MeV/u", "C", "0.1", "mg/cm²"} << QStringList{"θ₁/ₑ = "}
      << QStringList{"mean equilibrium charge"};
}

void TargetAndBeamWidthsTest::NotesSayWhereTheModelIsWeakOrHasNoWidth() {
  QFETCH(QStringList, entries);
  QFETCH(QStringList, widthsHold);
  QFETCH(QStringList, notesHold);
  std::unique_ptr<QWidget> window(
      Given(".", entries[0], entries[1], entries[2], entries[3], entries[4], entries[5]));
  const QString widths = Part<QLabel>(window.get(), "ModelWidths")->text();
  const QString notes = Part<QLabel>(window.get(), "ModelNotes")->text();
  for (const QString& part : widthsHold) QVERIFY2(widths.contains(part), qPrintable(widths));
  for (const QString& part : notesHold) QVERIFY2(notes.contains(part), qPrintable(notes));
}

}  // namespace veltrano

QTEST_MAIN(veltrano::TargetAndBeamWidthsTest)
#include "target_and_beam_widths_test.moc"
