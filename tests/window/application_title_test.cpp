// The application title from the executable's path, and the About text.
#include <QTest>

#include "scattering/version.h"
#include "window/about_box.h"
#include "window/application_title.h"

namespace veltrano {

class ApplicationTitleTest : public QObject {
  Q_OBJECT

 private slots:
  void FromExecutablePath_data();
  void FromExecutablePath();
  void AboutNamesTheProjectsVersion();
};

void ApplicationTitleTest::FromExecutablePath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("lower-case name") << QString("/usr/bin/veltrano") << QString("veltrano");
  QTest::newRow("first kept, rest lowered") << QString("/opt/VELTRANO") << QString("Veltrano");
  QTest::newRow("cut at the first dot") << QString("/opt/Veltrano.Calc.exe") << QString("Veltrano");
  QTest::newRow("dot in a folder does not cut")
      << QString("/home/u/v1.2/Veltrano") << QString("Veltrano");
  QTest::newRow("no folder") << QString("mYPROG") << QString("myprog");
  QTest::newRow("non-ASCII lowered") << QString("/x/ÉCOLE.bin") << QString("École");
  QTest::newRow("name begins with a dot") << QString("/x/.hidden") << QString();
}

void ApplicationTitleTest::FromExecutablePath() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(ApplicationTitleFor(path), title);
}

// The version the build was made with, as the batch program and Python say it.
void ApplicationTitleTest::AboutNamesTheProjectsVersion() {
  QVERIFY(QStringLiteral(VELTRANO_PROJECT_VERSION) == QString::fromUtf8(kVersion.data()));
  QVERIFY2(AboutText().startsWith(QStringLiteral("Veltrano " VELTRANO_PROJECT_VERSION "\n")),
           qPrintable(AboutText()));
}

}  // namespace veltrano

QTEST_MAIN(veltrano::ApplicationTitleTest)
#include "application_title_test.moc"
