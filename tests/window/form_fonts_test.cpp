// The form's fonts as they are built: Qt is asked only for families this
// system has, and a font set while the form is built gets its installed
// typeface at once.
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>

#include "window/pixel_fonts.h"
#include "window/tform1.h"
#include "window/typefaces.h"

namespace veltrano {

namespace {

// Families that Qt's font matching found nowhere on the system, from its
// "qt.text.font.match" log: each request names its family, and a request
// that matches nothing is followed by "NO MATCH FOUND".
QStringList unmatchedFamilies;
QString lastRequestedFamily;

void RecordFontMatching(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category == nullptr || qstrcmp(context.category, "qt.text.font.match") != 0) return;
  const qsizetype family = message.indexOf(QLatin1String("family: "));
  if (family >= 0) {
    lastRequestedFamily = message.mid(family + 8).section(QLatin1String(" ["), 0, 0);
  } else if (message.contains(QLatin1String("NO MATCH FOUND"))) {
    unmatchedFamilies.append(lastRequestedFamily);
  }
}

}  // namespace

class FormFontsTest : public QObject {
  Q_OBJECT

 private slots:
  // First, while no font of the form is cached in this process.
  void BuildingAndShowingTheFormAsksOnlyForInstalledFamilies();
  void FontsSetInTheScopeTakeTheInstalledTypeface_data();
  void FontsSetInTheScopeTakeTheInstalledTypeface();
};

void FormFontsTest::BuildingAndShowingTheFormAsksOnlyForInstalledFamilies() {
  if (InstalledTypeface(QStringLiteral("MS Sans Serif")) == QLatin1String("MS Sans Serif")) {
    QSKIP("no stand-in typeface installed (fonts-liberation, fonts-dejavu-core)");
  }
  QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler(RecordFontMatching);
  {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.grab();  // draws every control
  }
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  QVERIFY2(unmatchedFamilies.isEmpty(), qPrintable(unmatchedFamilies.join(QLatin1String(", "))));
}

void FormFontsTest::FontsSetInTheScopeTakeTheInstalledTypeface_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("inScope");
  QTest::addColumn<QString>("family");
  const QString standIn = InstalledTypeface(QStringLiteral("MS Sans Serif"));
  QTest::newRow("the form") << "form" << true << standIn;
  QTest::newRow("a child made before the scope") << "old child" << true << standIn;
  QTest::newRow("a child made in the scope") << "new child" << true << standIn;
  QTest::newRow("a grandchild made in the scope") << "grandchild" << true << standIn;
  QTest::newRow("a child after the scope") << "new child" << false << "MS Sans Serif";
}

void FormFontsTest::FontsSetInTheScopeTakeTheInstalledTypeface() {
  QFETCH(QString, target);
  QFETCH(bool, inScope);
  QFETCH(QString, family);

  QWidget form;
  auto* oldChild = new QLineEdit(&form);
  auto scope = std::make_unique<FormFontScope>(form);
  auto* newChild = new QLineEdit(&form);
  auto* grandchild = new QLineEdit(newChild);
  if (!inScope) scope.reset();

  QWidget* widget = target == QLatin1String("form")        ? &form
                    : target == QLatin1String("old child") ? static_cast<QWidget*>(oldChild)
                    : target == QLatin1String("new child") ? static_cast<QWidget*>(newChild)
                                                           : static_cast<QWidget*>(grandchild);
  QFont font = widget->font();
  font.setFamily(QStringLiteral("MS Sans Serif"));
  widget->setFont(font);
  QCOMPARE(widget->font().family(), family);
}

}  // namespace veltrano

QTEST_MAIN(veltrano::FormFontsTest)
#include "form_fonts_test.moc"
