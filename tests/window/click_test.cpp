// A press of "calculate" in the window: the eight boxes, the message box for
// the calculation's messages, the error box for a text that is not a number,
// and the separators of the user's locale.
//
// The executable is named "Veltrano.boxes-test", so the boxes' caption, the
// application title, is "Veltrano".
#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTest>

#include <clocale>
#include <cstdlib>

#include "form_fixture.h"
#include "core_reference.h"
#include "modal_box_recorder.h"
#include "user_actions.h"
#include "scattering/chain/calculation.h"
#include "tests/support/number_formats.h"

namespace veltrano {

namespace {

// A style that decorates the standard buttons of dialogs with pictures from
// the icon theme, as the styles of some desktops do.
class IconButtonsStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

class ClickTest : public QObject {
  Q_OBJECT

 private slots:
  void InitialTextsFillTheEightBoxesInOrder();
  void FailureLeavesTheLaterBoxesAsTheEarlierClickLeftThem_data();
  void FailureLeavesTheLaterBoxesAsTheEarlierClickLeftThem();
  void WarningThenErrorEachInAMessageBox();
  void TextThatIsNoNumberShowsTheErrorBoxAndFocusReturns_data();
  void TextThatIsNoNumberShowsTheErrorBoxAndFocusReturns();
  void LocaleChangeAppliesFromTheNextPress();
  void OkButtonsStayPlainWhereStylesGiveThemIcons();
};

void ClickTest::InitialTextsFillTheEightBoxesInOrder() {
  ShownForm form;
  QStringList written;  // the result boxes in the order their text changes
  for (const Box box : kResultBoxes) {
    QLineEdit* edit = BoxEdit(*form, box);
    connect(edit, &QLineEdit::textChanged, edit,
            [&written, edit] { written << edit->objectName(); });
  }
  ModalBoxRecorder boxes;
  QTest::mouseClick(form->Button1, Qt::LeftButton);

  QVERIFY(boxes.Seen().isEmpty());
  QCOMPARE(written, QStringList({"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13",
                                 "Edit14"}));
  // β² = 1 − 1/(1 + T/Mc²)² for a 50 MeV proton, to 15 digits.
  QCOMPARE(form->Edit7->text(), QStringLiteral("0.0986263494134977"));
  CoreReference core({"50", "28", "1", "58", "1", "1"});
  RunCalculation(core, test_support::kPointNoGroups);
  QCOMPARE(ResultTexts(*form), core.results);
  QVERIFY(form->Edit9->text().contains(u'E'));  // χc² ~ 1e-7: scientific

  QTest::mouseClick(form->Button1, Qt::LeftButton);  // again: the same texts
  QCOMPARE(ResultTexts(*form), core.results);
}

void ClickTest::FailureLeavesTheLaterBoxesAsTheEarlierClickLeftThem_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("written");  // result boxes the failing click writes
  QTest::newRow("T = 0: division by zero in χc²") << QString("Edit1") << QString("0") << 2;
  QTest::newRow("negative t: root of a negative χc²") << QString("Edit5") << QString("-1") << 3;
  QTest::newRow("thin foil: no root B") << QString("Edit5") << QString("0.01") << 5;
}

void ClickTest::FailureLeavesTheLaterBoxesAsTheEarlierClickLeftThem() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(int, written);
  ShownForm form;
  ModalBoxRecorder boxes;
  form->Button1->click();
  const QStringList earlier = ResultTexts(*form);

  form->findChild<QLineEdit*>(box)->setText(text);
  form->Button1->click();

  QVERIFY(!boxes.Seen().isEmpty());  // the failure's message
  CoreReference core(InputTexts(*form));
  RunCalculation(core, test_support::kPointNoGroups);
  const QStringList shown = ResultTexts(*form);
  QCOMPARE(shown.first(written), core.results.first(written));
  QCOMPARE(shown.sliced(written), earlier.sliced(written));
  for (const QString& kept : earlier) QVERIFY(!kept.isEmpty());
}

void ClickTest::WarningThenErrorEachInAMessageBox() {
  ShownForm form;
  form->Edit5->setText(QStringLiteral("-1"));  // a negative thickness
  ModalBoxRecorder boxes;
  QTest::mouseClick(form->Button1, Qt::LeftButton);

  QCOMPARE(boxes.Seen().size(), 2);
  QCOMPARE(boxes.Seen()[0].text, QStringLiteral("hej zero"));
  QCOMPARE(boxes.Seen()[1].text, QStringLiteral("inny blad"));
  for (const SeenBox& box : boxes.Seen()) {
    QCOMPARE(box.kind, QStringLiteral("MessageBox"));
    QCOMPARE(box.title, QStringLiteral("Veltrano"));
    QVERIFY(!box.hasIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.defaultButton, QStringLiteral("OK"));
    QCOMPARE(box.focusedButton, QStringLiteral("OK"));
    QVERIFY(box.withinScreenCentre);
  }
  QVERIFY(form->Edit9->text().startsWith(u'-'));
  QVERIFY(form->Edit10->text().isEmpty());
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button1));
}

void ClickTest::TextThatIsNoNumberShowsTheErrorBoxAndFocusReturns_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("focused");
  QTest::addColumn<QString>("message");
  QTest::newRow("empty box, focus on the button")
      << QString("Edit3") << QString() << QString("Button1")
      << QString("'' is not a valid floating point value.");
  QTest::newRow("comma in the C locale, focus in an input box")
      << QString("Edit1") << QString("50,5") << QString("Edit4")
      << QString("'50,5' is not a valid floating point value.");
}

void ClickTest::TextThatIsNoNumberShowsTheErrorBoxAndFocusReturns() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(QString, focused);
  QFETCH(QString, message);
  ShownForm form;
  form->findChild<QLineEdit*>(box)->setText(text);
  QWidget* focusedControl = form->findChild<QWidget*>(focused);
  focusedControl->setFocus(Qt::OtherFocusReason);

  ModalBoxRecorder boxes;
  form->Button1->click();  // as a click that leaves the focus where it is

  QCOMPARE(boxes.Seen().size(), 1);
  const SeenBox& seen = boxes.Seen()[0];
  QCOMPARE(seen.kind, QStringLiteral("ErrorBox"));
  QCOMPARE(seen.title, QStringLiteral("Veltrano"));
  QCOMPARE(seen.text, message);
  QVERIFY(seen.isCritical);
  QCOMPARE(seen.buttons, QStringList{"OK"});
  QCOMPARE(ResultTexts(*form), QStringList(8));               // no box was written
  QTRY_COMPARE(QApplication::focusWidget(), focusedControl);  // activation is asynchronous

  form->findChild<QLineEdit*>(box)->setText(QStringLiteral("1"));  // the window goes on
  form->Button1->click();
  QVERIFY(!form->Edit14->text().isEmpty());
}

void ClickTest::LocaleChangeAppliesFromTheNextPress() {
  if (!LocaleInstalled("de_DE.UTF-8")) QSKIP("the locale de_DE.UTF-8 is not installed");
  ShownForm form;
  form->Edit1->setText(QStringLiteral("50,5"));
  ModalBoxRecorder boxes;
  {
    RegionalSettings german("de_DE.UTF-8");
    form->Button1->click();
  }
  QVERIFY(boxes.Seen().isEmpty());
  QVERIFY(form->Edit7->text().startsWith(QStringLiteral("0,")));
}

void ClickTest::OkButtonsStayPlainWhereStylesGiveThemIcons() {
  const QString styleBefore = QApplication::style()->name();
  QApplication::setStyle(new IconButtonsStyle);
  ShownForm form;
  ModalBoxRecorder boxes;
  form->Edit1->setText(QStringLiteral("0"));  // the message box
  form->Button1->click();
  form->Edit1->setText(QStringLiteral("x"));  // the error box
  form->Button1->click();
  QApplication::setStyle(styleBefore);

  QCOMPARE(boxes.Seen().size(), 2);
  for (const SeenBox& box : boxes.Seen()) {
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY2(!box.buttonHasIcon, qPrintable(box.kind));
  }
}

}  // namespace veltrano

QTEST_MAIN(veltrano::ClickTest)
#include "click_test.moc"
