// Choosing the installed typeface: the named one wins where it exists, a
// missing one takes its first installed stand-in, and with none installed
// the name is left to Qt.
#include <QTest>

#include "window/typefaces.h"

namespace veltrano {

class TypefaceTest : public QObject {
  Q_OBJECT

 private slots:
  void ChoosesTheInstalledFamily_data();
  void ChoosesTheInstalledFamily();
};

void TypefaceTest::ChoosesTheInstalledFamily_data() {
  QTest::addColumn<QString>("wanted");
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QString>("chosen");

  const QStringList debian{"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif"};
  QTest::newRow("Arial missing") << "Arial" << debian << "Liberation Sans";
  QTest::newRow("MS Sans Serif missing") << "MS Sans Serif" << debian << "Liberation Sans";
  QTest::newRow("Times New Roman missing") << "Times New Roman" << debian << "Liberation Serif";
  QTest::newRow("Arial Black missing") << "Arial Black" << debian << "DejaVu Sans";
  QTest::newRow("Nina missing") << "Nina" << debian << "DejaVu Sans";
  QTest::newRow("Arial installed") << "Arial" << (debian + QStringList{"Arial"}) << "Arial";
  QTest::newRow("installed, other case")
      << "Arial" << QStringList{"arial", "Liberation Sans"} << "Arial";
  QTest::newRow("Arial Black installed beside Arial")
      << "Arial Black" << QStringList{"Arial", "Arial Black", "DejaVu Sans"} << "Arial Black";
  QTest::newRow("first stand-in missing") << "Arial" << QStringList{"DejaVu Sans"} << "DejaVu Sans";
  QTest::newRow("second stand-in missing")
      << "Times New Roman" << QStringList{"liberation serif"} << "Liberation Serif";
  QTest::newRow("no stand-in installed") << "Arial" << QStringList{"Noto Sans"} << "Arial";
  QTest::newRow("a family without stand-ins") << "Comic Neue" << debian << "Comic Neue";
}

void TypefaceTest::ChoosesTheInstalledFamily() {
  QFETCH(QString, wanted);
  QFETCH(QStringList, installed);
  QFETCH(QString, chosen);
  QCOMPARE(ChooseTypeface(wanted, installed), chosen);
}

}  // namespace veltrano

QTEST_APPLESS_MAIN(veltrano::TypefaceTest)
#include "typeface_test.moc"
