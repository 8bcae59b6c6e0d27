// After a press that stops early, the result boxes it did not reach keep the
// values of the earlier press, and show that they are from it: greyed text
// and a tooltip. Copying them and their accessible value still give the
// text; the next press that writes them shows them as it always did.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "core_reference.h"
#include "form_fixture.h"
#include "modal_box_recorder.h"
#include "user_actions.h"
#include "window/earlier_results.h"

namespace veltrano {

namespace {

QList<QLineEdit*> ResultBoxes(const TForm1& form) {
  QList<QLineEdit*> boxes;
  for (const Box box : kResultBoxes) boxes << BoxEdit(form, box);
  return boxes;
}

// How a box looks and reads, to compare before and after.
struct Face {
  QColor text;
  QColor inactiveText;
  bool ownPalette = false;
  QString toolTip;
  bool operator==(const Face&) const = default;
};

Face FaceOf(const QLineEdit& box) {
  return {box.palette().color(QPalette::Active, QPalette::Text),
          box.palette().color(QPalette::Inactive, QPalette::Text),
          box.testAttribute(Qt::WA_SetPalette), box.toolTip()};
}

QString AccessibleValue(QLineEdit* box) {
  return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value);
}

}  // namespace

class EarlierResultsTest : public QObject {
  Q_OBJECT

 private slots:
  void BoxesThePressDidNotReachShowTheyAreEarlier_data();
  void BoxesThePressDidNotReachShowTheyAreEarlier();
};

void EarlierResultsTest::BoxesThePressDidNotReachShowTheyAreEarlier_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("earlier");  // the result boxes left from the first press
  QTest::newRow("T = 0 divides by zero in χc²")
      << "Edit1"
      << "0" << QStringList{"Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};
  QTest::newRow("negative t: a warning, then no square root")
      << "Edit5"
      << "-1" << QStringList{"Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};
  // The text is refused before any box is written: all eight results belong
  // to the press before.
  QTest::newRow("a text that is not a number")
      << "Edit2"
      << "x"
      << QStringList{"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};
}

void EarlierResultsTest::BoxesThePressDidNotReachShowTheyAreEarlier() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(QStringList, earlier);
  ShownForm form;
  ModalBoxRecorder boxes;
  QMap<QLineEdit*, Face> own;
  for (QLineEdit* result : ResultBoxes(*form)) own[result] = FaceOf(*result);
  const QColor face = form->Edit7->palette().color(QPalette::Base);
  QVERIFY(!own[form->Edit14].toolTip.isEmpty());  // what the box holds, to come back

  form->Button1->click();  // a good press
  const QStringList first = ResultTexts(*form);
  for (QLineEdit* result : ResultBoxes(*form)) QCOMPARE(FaceOf(*result), own[result]);

  auto* input = form->findChild<QLineEdit*>(box);
  const QString good = input->text();
  input->setText(text);
  form->Button1->click();  // stops early
  QVERIFY(!boxes.Seen().isEmpty());
  for (QLineEdit* result : ResultBoxes(*form)) {
    const QString name = result->objectName();
    if (!earlier.contains(name)) {
      QVERIFY2(FaceOf(*result) == own[result], qPrintable(name));
      continue;
    }
    const QString kept = first[ResultBoxes(*form).indexOf(result)];
    QCOMPARE(result->text(), kept);
    QCOMPARE(Copied(result), kept);
    QCOMPARE(AccessibleValue(result), kept);
    const Face greyed = FaceOf(*result);
    const QColor grey = result->palette().color(QPalette::Disabled, QPalette::Text);
    QVERIFY2(greyed.text == grey && greyed.inactiveText == grey, qPrintable(name));
    QVERIFY2(greyed.text != own[result].text, qPrintable(name));
    // The warning first, then what the box holds.
    QCOMPARE(greyed.toolTip.section(u'\n', 0, 0), EarlierResultToolTip());
    QVERIFY(greyed.toolTip.endsWith(own[result].toolTip));
    // The box's face stays: only the colour of its text changes.
    QCOMPARE(result->palette().color(QPalette::Base), face);
  }

  input->setText(good);
  form->Button1->click();  // the next good press shows every box as before
  QCOMPARE(ResultTexts(*form), first);
  for (QLineEdit* result : ResultBoxes(*form))
    QVERIFY2(FaceOf(*result) == own[result], qPrintable(result->objectName()));
}

}  // namespace veltrano

QTEST_MAIN(veltrano::EarlierResultsTest)
#include "earlier_results_test.moc"
