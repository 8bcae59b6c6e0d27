// A result box holds only what the calculation wrote into it. It is
// read-only to the keyboard and the mouse, but Qt's accessibility of a line
// edit lets any client on the accessibility bus set its text; such a text is
// put back at once, so it is never copied, read or greyed as a result.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include "core_reference.h"
#include "form_fixture.h"
#include "modal_box_recorder.h"
#include "user_actions.h"
#include "scattering/chain/calculation.h"
#include "tests/support/number_formats.h"
#include "window/earlier_results.h"

namespace veltrano {

namespace {

// What a client on the accessibility bus can do to a line edit's text.
using Forgery = std::function<void(QAccessibleInterface&)>;

}  // namespace

class ResultBoxTextTest : public QObject {
  Q_OBJECT

 private slots:
  void AccessibilityCannotWriteAResultBox_data();
  void AccessibilityCannotWriteAResultBox();
};

void ResultBoxTextTest::AccessibilityCannotWriteAResultBox_data() {
  QTest::addColumn<Forgery>("forge");
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("presses");  // 0: never written, 1: a good press, 2: then T = 0
  const Forgery setValue = [](QAccessibleInterface& box) {
    box.setText(QAccessible::Value, QStringLiteral("123.456"));
  };
  const Forgery insert = [](QAccessibleInterface& box) {
    QVERIFY(box.editableTextInterface() != nullptr);
    box.editableTextInterface()->insertText(0, QStringLiteral("9"));
  };
  const Forgery remove = [](QAccessibleInterface& box) {
    QVERIFY(box.editableTextInterface() != nullptr);
    box.editableTextInterface()->deleteText(0, 3);
  };
  const Forgery replace = [](QAccessibleInterface& box) {
    QVERIFY(box.editableTextInterface() != nullptr);
    box.editableTextInterface()->replaceText(0, 2, QStringLiteral("7"));
  };
  QTest::newRow("setText of the value, θ after a press") << setValue << "Edit14" << 1;
  QTest::newRow("insertText, χc² after a press") << insert << "Edit9" << 1;
  QTest::newRow("deleteText, B after a press") << remove << "Edit12" << 1;
  QTest::newRow("replaceText, χc after a press") << replace << "Edit10" << 1;
  // T = 0 stops at χc²: θ and xw keep the first press's values, greyed.
  QTest::newRow("setText of the value, θ greyed as earlier") << setValue << "Edit14" << 2;
  QTest::newRow("insertText, xw greyed as earlier") << insert << "Edit13" << 2;
  // A text in a box never written would be greyed by the next failing press
  // as if it were an earlier result.
  QTest::newRow("setText of the value, empty θ") << setValue << "Edit14" << 0;
  QTest::newRow("insertText, empty b") << insert << "Edit11" << 0;
}

void ResultBoxTextTest::AccessibilityCannotWriteAResultBox() {
  QFETCH(Forgery, forge);
  QFETCH(QString, box);
  QFETCH(int, presses);
  ShownForm form;
  ModalBoxRecorder boxes;
  if (presses >= 1) form->Button1->click();
  if (presses >= 2) {
    form->Edit1->setText(QStringLiteral("0"));
    form->Button1->click();
    QVERIFY(!boxes.Seen().isEmpty());
  }
  auto* edit = form->findChild<QLineEdit*>(box);
  const QString written = edit->text();
  const bool earlier = IsShownAsEarlierResult(*edit);
  QCOMPARE(earlier, presses == 2);
  QCOMPARE(written.isEmpty(), presses == 0);

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
  QVERIFY(accessible != nullptr);
  forge(*accessible);
  if (QTest::currentTestFailed()) return;

  QCOMPARE(edit->text(), written);
  QCOMPARE(accessible->text(QAccessible::Value), written);
  if (!written.isEmpty()) QCOMPARE(Copied(edit), written);  // an empty box copies nothing
  QCOMPARE(IsShownAsEarlierResult(*edit), earlier);

  // A failing press (T = 0 reaches no box after (pv)²) greys only what the
  // calculation wrote.
  form->Edit1->setText(QStringLiteral("0"));
  form->Button1->click();
  QCOMPARE(IsShownAsEarlierResult(*edit), !written.isEmpty());
  QCOMPARE(edit->text(), written);

  // The next press writes the box as always: the calculation's own text.
  form->Edit1->setText(QStringLiteral("50"));
  form->Button1->click();
  CoreReference core(InputTexts(*form));
  RunCalculation(core, test_support::kPointNoGroups);
  QCOMPARE(ResultTexts(*form), core.results);
  QVERIFY(!IsShownAsEarlierResult(*edit));
}

}  // namespace veltrano

QTEST_MAIN(veltrano::ResultBoxTextTest)
#include "result_box_text_test.moc"
