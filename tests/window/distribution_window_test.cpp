// The window "Angular distribution" itself: its curves are the table's, the
// cone's shares, the note for a small B, the readout under the mouse and the
// three exports.
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <sstream>

#include "distribution_reference.h"
#include "window/distribution/distribution_export.h"
#include "window/distribution/distribution_window.h"

namespace veltrano {

namespace {

const QStringList kProtonsThroughNickel{"50", "28", "1", "58", "1", "1"};

// The window following one successful calculation, shown.
struct ShownDistribution {
  explicit ShownDistribution(DistributionSource source_, NumberFormat format = {})
      : source(source_), distribution(source_.chiC, source_.B) {
    window.Follow({source, false, std::move(format)});
    window.show();
  }
  template <typename T>
  T* Find(const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
  }
  QLineSeries* Curve(const char* view, const char* name) {
    for (QAbstractSeries* series : Find<QChartView>(view)->chart()->series())
      if (series->name() == QString::fromUtf8(name)) return static_cast<QLineSeries*>(series);
    return nullptr;
  }

  DistributionSource source;
  AngularDistribution distribution;
  DistributionWindow window;
};

}  // namespace

class DistributionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void CurvesAreTheTable();
  void ConeSharesInsideAndOutside_data();
  void ConeSharesInsideAndOutside();
  void SaysWhenBIsTooSmallToTrust_data();
  void SaysWhenBIsTooSmallToTrust();
  void ReadoutFollowsTheMouse();
  void ExportsPngSvgAndTheBatchTable();
};

void DistributionWindowTest::CurvesAreTheTable() {
  ShownDistribution shown(CoreSource(kProtonsThroughNickel));
  const std::vector<DistributionRow> rows =
      Tabulate(shown.distribution, shown.source.formThetaDegrees);
  QLineSeries* moliere = shown.Curve("DensityView", "Molière");
  QLineSeries* share = shown.Curve("ShareView", "share within θ");
  QVERIFY(moliere != nullptr && share != nullptr);
  QCOMPARE(std::size_t(moliere->count()), rows.size());
  QCOMPARE(std::size_t(share->count()), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QCOMPARE(moliere->at(int(i)), QPointF(rows[i].thetaDegrees, rows[i].relativeDensity));
    QCOMPARE(share->at(int(i)), QPointF(rows[i].thetaDegrees, rows[i].fractionWithin));
  }
  // The dashed curves run on from the core and from the tail.
  QLineSeries* gaussian = shown.Curve("DensityView", "Gaussian");
  QLineSeries* tail = shown.Curve("DensityView", "single scattering");
  QCOMPARE(gaussian->at(0), QPointF(0, rows[0].gaussianRelative));
  QCOMPARE(tail->at(tail->count() - 1),
           QPointF(rows.back().thetaDegrees, rows.back().singleScatteringRelative));
  // The markers stand at the form's θ and the exact 1/e angle.
  QCOMPARE(shown.Curve("DensityView", "form's θ")->at(0).x(), shown.source.formThetaDegrees);
  QCOMPARE(shown.Curve("DensityView", "exact 1/e angle")->at(0).x(),
           shown.distribution.OneOverEAngle() * 57.29577951308232);
}

void DistributionWindowTest::ConeSharesInsideAndOutside_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("unit");  // 0 deg, 1 mrad
  QTest::addColumn<QString>("decimalSeparator");
  QTest::addColumn<double>("halfAngle");  // rad; negative: not a half-angle
  QTest::newRow("0.2 deg") << "0.2" << 0 << "." << 0.2 / kDegreesPerRadian;
  QTest::newRow("3.5 mrad") << "3.5" << 1 << "." << 3.5e-3;
  QTest::newRow("0.2 deg with a decimal comma") << "0,2" << 0 << "," << 0.2 / kDegreesPerRadian;
  QTest::newRow("the axis itself") << "0" << 0 << "." << 0.0;
  QTest::newRow("far in the tail") << "20" << 1 << "." << 20e-3;
  QTest::newRow("negative") << "-1" << 0 << "." << -1.0;
  QTest::newRow("not a number") << "wide" << 1 << "." << -1.0;
}

void DistributionWindowTest::ConeSharesInsideAndOutside() {
  QFETCH(QString, text);
  QFETCH(int, unit);
  QFETCH(QString, decimalSeparator);
  QFETCH(double, halfAngle);
  ShownDistribution shown(CoreSource(kProtonsThroughNickel),
                          NumberFormat{decimalSeparator.toStdString(), ""});
  shown.Find<QComboBox>("ConeUnit")->setCurrentIndex(unit);
  shown.Find<QLineEdit>("ConeAngle")->setText(text);

  const QString readout = shown.Find<QLabel>("ConeShare")->text();
  const std::vector<double> percents = NumbersShown(
      readout, QStringLiteral("inside: (\\S+) %\\s+outside: (\\S+) %"), decimalSeparator);
  if (halfAngle < 0) {
    QVERIFY(percents.empty());
    QVERIFY2(readout.contains(QStringLiteral("Not a half-angle")), qPrintable(readout));
    return;
  }
  QCOMPARE(percents.size(), 2u);
  const double inside = shown.distribution.ShareWithin(halfAngle);
  QVERIFY2(std::abs(percents[0] / 100 - inside) <= 5.01e-6 * inside + 1e-300, qPrintable(readout));
  QVERIFY(std::abs(percents[1] / 100 - (1 - inside)) <= 5.01e-6 * (1 - inside));
  QVERIFY(std::abs(percents[0] + percents[1] - 100) <= 1e-3);
}

void DistributionWindowTest::SaysWhenBIsTooSmallToTrust_data() {
  QTest::addColumn<double>("B");
  QTest::addColumn<bool>("noted");
  QTest::newRow("B 3.5") << 3.5 << true;
  QTest::newRow("B just below 4.5") << 4.49 << true;
  QTest::newRow("B 4.5") << 4.5 << false;
  QTest::newRow("B 12") << 12.0 << false;
}

void DistributionWindowTest::SaysWhenBIsTooSmallToTrust() {
  QFETCH(double, B);
  QFETCH(bool, noted);
  ShownDistribution shown({2e-3, B, 0.3});
  const QString note = shown.Find<QLabel>("Note")->text();
  QCOMPARE(note.contains(QStringLiteral("below 4.5")), noted);
  QCOMPARE(shown.Find<QLabel>("Note")->isVisible(), noted);
  QVERIFY(shown.Curve("DensityView", "Molière")->count() > 0);  // drawn all the same
}

void DistributionWindowTest::ReadoutFollowsTheMouse() {
  ShownDistribution shown(CoreSource(kProtonsThroughNickel));
  QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
  const QString pattern =
      QStringLiteral("θ = (\\S+)°\\s+relative density = (\\S+)\\s+share within = (\\S+)");
  for (const char* viewName : {"DensityView", "ShareView"}) {
    auto* view = shown.Find<QChartView>(viewName);
    const QRectF plot = view->chart()->plotArea();
    for (double across : {0.1, 0.5, 0.9}) {
      const QPointF inChart(plot.left() + across * plot.width(), plot.center().y());
      const QPoint inView = view->mapFromScene(view->chart()->mapToScene(inChart));
      QTest::mouseMove(view->viewport(), inView);
      const QString readout = shown.Find<QLabel>("Readout")->text();
      const std::vector<double> numbers = NumbersShown(readout, pattern);
      QCOMPARE(numbers.size(), 3u);
      // θ is where the mouse is; the other two are the curve's there.
      const double axisEnd =
          static_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal)[0])->max();
      QVERIFY2(std::abs(numbers[0] - across * axisEnd) <= 0.01 * axisEnd, qPrintable(readout));
      const double theta = numbers[0] / kDegreesPerRadian;
      QVERIFY(std::abs(numbers[1] / shown.distribution.RelativeDensity(theta) - 1) < 2e-4);
      QVERIFY(std::abs(numbers[2] - shown.distribution.ShareWithin(theta)) < 2e-4);
    }
  }
  QTest::mouseMove(shown.Find<QLabel>("Summary"));
  QVERIFY(!shown.Find<QLabel>("Readout")->text().contains(QStringLiteral("θ =")));
}

void DistributionWindowTest::ExportsPngSvgAndTheBatchTable() {
  ShownDistribution shown(CoreSource(kProtonsThroughNickel));
  QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
  auto* picture = shown.Find<QWidget>("Picture");
  QTemporaryDir folder;
  QVERIFY(folder.isValid());

  const QString png = folder.filePath(QStringLiteral("plot.png"));
  QVERIFY(WritePng(*picture, png));
  QImage image(png);
  QVERIFY(!image.isNull());
  QCOMPARE(image.size(), picture->size() * picture->devicePixelRatio());
  QVERIFY(image.pixel(image.width() / 3, image.height() / 3) != image.pixel(0, 0) ||
          image.pixel(image.width() / 2, image.height() / 2) != image.pixel(0, 0));

  const QString svg = folder.filePath(QStringLiteral("plot.svg"));
  QVERIFY(WriteSvg(*picture, QStringLiteral("Angular distribution"), svg));
  QFile svgFile(svg);
  QVERIFY(svgFile.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&svgFile);
  int lines = 0;
  QStringList texts;
  QString root;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (root.isEmpty()) root = xml.name().toString();
    if (xml.name() == QStringLiteral("path") || xml.name() == QStringLiteral("polyline")) ++lines;
    if (xml.name() == QStringLiteral("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  QCOMPARE(root, QStringLiteral("svg"));
  QVERIFY(lines > 10);
  QVERIFY(texts.join(u' ').contains(QStringLiteral("Relative density")));

  const QString tsv = folder.filePath(QStringLiteral("table.tsv"));
  QVERIFY(WriteTsv(shown.source, tsv));
  QFile tsvFile(tsv);
  QVERIFY(tsvFile.open(QIODevice::ReadOnly));
  std::ostringstream block;
  WriteDistributionBlock(block, 1, shown.source, "");
  QCOMPARE(tsvFile.readAll(), QByteArray::fromStdString(block.str()));

  QVERIFY(!WritePng(*picture, folder.filePath(QStringLiteral("no/such/folder.png"))));
  QVERIFY(!WriteTsv(shown.source, folder.filePath(QStringLiteral("no/such/folder.tsv"))));
}

}  // namespace veltrano

QTEST_MAIN(veltrano::DistributionWindowTest)
#include "distribution_window_test.moc"
