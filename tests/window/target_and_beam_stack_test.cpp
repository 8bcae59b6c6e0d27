// The layer table of "Target and beam": the window's beam through layers
// typed row by row, each layer's energies and x/X₀ and the stack's widths
// shown with the very digits veltrano-batch --stack prints for the same
// line; layers moved and removed compute the stack in its new order; a beam
// that stops says where, and nothing past it is shown; an entry that does
// not read is named with its layer.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "window_part.h"
#include "batch/stack_lines.h"
#include "form_fixture.h"
#include "window/distribution_link.h"
#include "window/target_and_beam/target_and_beam_link.h"
#include "window/target_and_beam/target_and_beam_window.h"

namespace veltrano {

// A layer as typed into the table's three columns.
struct TypedLayer {
  QString gap, target, thickness;
};
using TypedLayers = std::vector<TypedLayer>;

}  // namespace veltrano

Q_DECLARE_METATYPE(veltrano::TypedLayer)

namespace veltrano {

namespace {

// The batch line for the same beam, layers and detector.
std::string BatchLine(const QString& projectile, const QString& energy,
                      const std::vector<TypedLayer>& layers, const QString& detector) {
  QString line = projectile + u'\t' + energy;
  for (const TypedLayer& layer : layers) {
    if (!layer.gap.isEmpty()) line += QStringLiteral("\tgap ") + layer.gap;
    line += u'\t' + layer.target + u' ' + layer.thickness;
  }
  // The batch's detector needs an aperture; the one here changes no column
  // the window shows.
  if (!detector.isEmpty()) line += QStringLiteral("\tdetector ") + detector + " 5 mm";
  return line.toStdString();
}

// The batch's output lines for `line`, each split into its columns, and the
// header's column names.
struct BatchOutput {
  QStringList header;
  std::vector<QStringList> rows;

  QString Column(std::size_t row, const QString& name) const {
    const qsizetype index = header.indexOf(name);
    if (index < 0) qFatal("no column %s", qPrintable(name));
    return rows.at(row).at(index);
  }
};

BatchOutput Batch(const std::string& line) {
  BatchOutput output{QString::fromStdString(batch::StackHeader()).mid(2).split(u'\t'), {}};
  const QStringList lines =
      QString::fromStdString(batch::StackLines(line)).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& text : lines) output.rows.push_back(text.split(u'\t'));
  return output;
}

QString Cell(QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

// The columns the table shows after the three typed ones, under the batch's
// names.
const QStringList kLayerColumns{"T_in_MeV", "T_out_MeV", "dE_MeV", "sigma_E_MeV", "x_over_X0"};

std::unique_ptr<TargetAndBeamWindow> WindowWith(const QString& projectile, const QString& energy,
                                                const std::vector<TypedLayer>& layers,
                                                const QString& detector) {
  auto window = std::make_unique<TargetAndBeamWindow>([] { return NumberFormat{}; });
  Part<QComboBox>(window.get(), "Projectile")->setEditText(projectile);
  Part<QLineEdit>(window.get(), "Energy")->setText(energy);
  auto* table = Part<QTableWidget>(window.get(), "Layers");
  for (const TypedLayer& layer : layers) {
    QTest::mouseClick(Part<QPushButton>(window.get(), "AddLayer"), Qt::LeftButton);
    const int row = table->currentRow();
    table->item(row, 0)->setText(layer.gap);
    table->item(row, 1)->setText(layer.target);
    table->item(row, 2)->setText(layer.thickness);
  }
  Part<QLineEdit>(window.get(), "DetectorDistance")->setText(detector);
  return window;
}

// Every layer row and the summary show the batch's digits for `line`.
void CompareWithBatch(TargetAndBeamWindow* window, const std::string& line) {
  const BatchOutput batch = Batch(line);
  auto* table = Part<QTableWidget>(window, "Layers");
  QCOMPARE(static_cast<int>(batch.rows.size()), table->rowCount() + 1);
  for (int row = 0; row < table->rowCount(); ++row)
    for (int k = 0; k < kLayerColumns.size(); ++k)
      QCOMPARE(Cell(table, row, 3 + k), batch.Column(row, kLayerColumns[k]));
  const std::size_t stack = batch.rows.size() - 1;
  const QString result = Part<QLabel>(window, "StackResult")->text();
  const auto expect = [&](const QString& before, const QString& name, const QString& after) {
    const QString text = before + batch.Column(stack, name) + after;
    QVERIFY2(result.contains(text), qPrintable(text + " not in " + result));
  };
  expect("→ ", "T_out_MeV", " MeV");
  expect(", ", "dE_MeV", " MeV lost");
  expect("σ ", "sigma_E_MeV", " MeV)");
  expect("x/X₀ ", "x_over_X0", "\n");
  expect("χc ", "chi_c_rad", " rad");
  expect("B ", "B", ",");
  expect("θ₁/ₑ ", "theta_1e_deg", "°");
  expect(", θ₀ ", "theta0_mrad", " mrad");
  expect("Highland θ₀ ", "highland_theta0_mrad", " mrad");
  expect("σx ", "sigma_x_m", " m");
}

const std::vector<TypedLayer> kWorkedExample{{"", "Ti-6Al-4V", "41.2 um"},
                                             {"", "air 1 atm", "2 cm"},
                                             {"", "Au", "16.2 um"},
                                             {"", "Mylar", "112.7 um"}};

}  // namespace

class TargetAndBeamStackTest : public QObject {
  Q_OBJECT

 private slots:
  void LayersShowTheBatchDigits_data() {
    QTest::addColumn<QString>("projectile");
    QTest::addColumn<QString>("energy");
    QTest::addColumn<std::vector<TypedLayer>>("layers");
    QTest::addColumn<QString>("detector");
    QTest::newRow("electrons through window, air, gold and Mylar to a detector 1 m behind")
        << "e-"
        << "15.7" << kWorkedExample << "1 m";
    QTest::newRow("protons with gaps, helium at 20 C, silicon, no detector")
        << "p"
        << "50"
        << std::vector<TypedLayer>{{"", "Kapton", "25 um"},
                                   {"10 cm", "He 1 atm 20 C", "30 cm"},
                                   {"5 mm", "Si", "300 um"}}
        << "";
    QTest::newRow("one layer given in mg/cm2, detector in cm")
        << "alpha"
        << "30" << std::vector<TypedLayer>{{"", "Al", "5 mg/cm2"}} << "50 cm";
  }

  void LayersShowTheBatchDigits() {
    QFETCH(QString, projectile);
    QFETCH(QString, energy);
    QFETCH(std::vector<TypedLayer>, layers);
    QFETCH(QString, detector);
    const auto window = WindowWith(projectile, energy, layers, detector);
    CompareWithBatch(window.get(), BatchLine(projectile, energy + " MeV", layers, detector));
    QVERIFY(
        Part<QLabel>(window.get(), "StackResult")
            ->text()
            .contains(detector.isEmpty() ? "at the back of the last layer" : "at the detector"));
  }

  // Moving a layer carries its three entries and computes the stack anew in
  // the new order: the energy each layer meets changes, so the widths do.
  void MovedAndRemovedLayersComputeTheNewOrder() {
    const auto window = WindowWith("e-", "15.7", kWorkedExample, "1 m");
    auto* table = Part<QTableWidget>(window.get(), "Layers");
    const QString before = Part<QLabel>(window.get(), "StackResult")->text();

    table->setCurrentCell(2, 1);
    QTest::mouseClick(Part<QPushButton>(window.get(), "MoveLayerUp"), Qt::LeftButton);
    QTest::mouseClick(Part<QPushButton>(window.get(), "MoveLayerUp"), Qt::LeftButton);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(Cell(table, 0, 1), QStringLiteral("Au"));
    QCOMPARE(Cell(table, 0, 2), QStringLiteral("16.2 um"));
    QCOMPARE(Cell(table, 1, 1), QStringLiteral("Ti-6Al-4V"));
    const std::vector<TypedLayer> goldFirst{kWorkedExample[2], kWorkedExample[0], kWorkedExample[1],
                                            kWorkedExample[3]};
    CompareWithBatch(window.get(), BatchLine("e-", "15.7 MeV", goldFirst, "1 m"));
    QVERIFY(Part<QLabel>(window.get(), "StackResult")->text() != before);
    QVERIFY(!Part<QPushButton>(window.get(), "MoveLayerUp")->isEnabled());

    QTest::mouseClick(Part<QPushButton>(window.get(), "MoveLayerDown"), Qt::LeftButton);
    QCOMPARE(Cell(table, 1, 1), QStringLiteral("Au"));
    table->setCurrentCell(1, 1);
    QTest::mouseClick(Part<QPushButton>(window.get(), "RemoveLayer"), Qt::LeftButton);
    QCOMPARE(table->rowCount(), 3);
    const std::vector<TypedLayer> withoutGold{kWorkedExample[0], kWorkedExample[1],
                                              kWorkedExample[3]};
    CompareWithBatch(window.get(), BatchLine("e-", "15.7 MeV", withoutGold, "1 m"));
  }

  // α stop in the gold: the layers up to it show their energies, the gold
  // where in it they stop, the layer behind nothing, and no width is shown.
  void ABeamThatStopsSaysWhere() {
    const std::vector<TypedLayer> layers{
        {"", "Havar", "2 um"}, {"5 cm", "Au", "50 um"}, {"", "Mylar", "10 um"}};
    const auto window = WindowWith("alpha", "5", layers, "1 m");
    auto* table = Part<QTableWidget>(window.get(), "Layers");
    const BatchOutput batch = Batch(BatchLine("alpha", "5 MeV", layers, "1 m"));
    QCOMPARE(Cell(table, 0, 4), batch.Column(0, "T_out_MeV"));
    QCOMPARE(Cell(table, 1, 3), batch.Column(1, "T_in_MeV"));
    QVERIFY2(Cell(table, 1, 4).startsWith("stops ") && Cell(table, 1, 4).endsWith(" g/cm² in"),
             qPrintable(Cell(table, 1, 4)));
    QVERIFY(batch.Column(1, "messages").contains(Cell(table, 1, 4).mid(6, 8)));
    for (int column = 3; column < table->columnCount(); ++column)
      QCOMPARE(Cell(table, 2, column), QString());
    QVERIFY(Part<QLabel>(window.get(), "StackResult")->text().isEmpty());
    QVERIFY2(Part<QLabel>(window.get(), "StackNotes")->text().contains("stops in layer 2 (Au)"),
             qPrintable(Part<QLabel>(window.get(), "StackNotes")->text()));
  }

  // The window "Angular distribution" is handed the stack the table
  // computes, with the moments for its detector, and none once a layer no
  // longer reads.
  void TheDistributionWindowIsHandedTheStack() {
    ShownForm form;
    auto& distribution = *new DistributionLink(*form, {});
    auto& link = *new TargetAndBeamLink(*form);
    TargetAndBeamWindow* window = link.Open();
    Part<QComboBox>(window, "Projectile")->setEditText("e-");
    Part<QLineEdit>(window, "Energy")->setText("15.7");
    auto* table = Part<QTableWidget>(window, "Layers");
    for (const TypedLayer& layer : kWorkedExample) {
      QTest::mouseClick(Part<QPushButton>(window, "AddLayer"), Qt::LeftButton);
      table->item(table->currentRow(), 1)->setText(layer.target);
      table->item(table->currentRow(), 2)->setText(layer.thickness);
    }
    const std::optional<StackSource>& handed = distribution.Calculations().stack;
    QVERIFY(handed.has_value());
    const stack::StackResult& result = *window->Stack().result;
    QCOMPARE(handed->source.chiC, result.scattering->chiC);
    QCOMPARE(handed->source.B, *result.scattering->B);
    QVERIFY(handed->moments.has_value());
    QCOMPARE((*handed->moments)[2], result.momentsAtBack->a2);
    QVERIFY2(handed->inWords.contains("4 layers (Ti-6Al-4V, air 1 atm, Au, Mylar)"),
             qPrintable(handed->inWords));

    table->item(1, 1)->setText("Xx");
    QVERIFY(!distribution.Calculations().stack.has_value());
  }

  void AnEntryThatDoesNotReadNamesItsLayer_data() {
    QTest::addColumn<std::vector<TypedLayer>>("layers");
    QTest::addColumn<QString>("detector");
    QTest::addColumn<QString>("fault");
    QTest::newRow("unknown element")
        << std::vector<TypedLayer>{{"", "Al", "1 um"}, {"", "Xx", "1 um"}} << ""
        << "Layer 2: target: unknown element symbol";
    QTest::newRow("thickness without unit") << std::vector<TypedLayer>{{"", "Al", "1"}} << ""
                                            << "Layer 1: thickness:";
    QTest::newRow("gap in a unit that is no length")
        << std::vector<TypedLayer>{{"", "Al", "1 um"}, {"3 kg", "Au", "1 um"}} << ""
        << "Layer 2: gap: unknown length unit 'kg'";
    QTest::newRow("detector at no distance") << std::vector<TypedLayer>{{"", "Al", "1 um"}} << "0 m"
                                             << "Detector: the distance must be above 0";
  }

  void AnEntryThatDoesNotReadNamesItsLayer() {
    QFETCH(std::vector<TypedLayer>, layers);
    QFETCH(QString, detector);
    QFETCH(QString, fault);
    const auto window = WindowWith("p", "10", layers, detector);
    const QString notes = Part<QLabel>(window.get(), "StackNotes")->text();
    QVERIFY2(notes.contains(fault), qPrintable(notes));
    QVERIFY(Part<QLabel>(window.get(), "StackResult")->text().isEmpty());
    auto* table = Part<QTableWidget>(window.get(), "Layers");
    for (int row = 0; row < table->rowCount(); ++row) QCOMPARE(Cell(table, row, 3), QString());
  }
};

}  // namespace veltrano

QTEST_MAIN(veltrano::TargetAndBeamStackTest)
#include "target_and_beam_stack_test.moc"
