// The keyboard: the tab order, where the focus starts, what Tab selects,
// which keys calculate and which boxes refuse typing.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "form_fixture.h"

namespace veltrano {

class KeyboardFocusTest : public QObject {
  Q_OBJECT

 private slots:
  void FocusStartsOnTheButtonAndTabCyclesInTableOrder();
  void TabIntoAnInputBoxSelectsItsWholeText();
  void KeysOnTheFocusedControl_data();
  void KeysOnTheFocusedControl();
  void ResultBoxesRefuseTypingButCopy();
};

void KeyboardFocusTest::FocusStartsOnTheButtonAndTabCyclesInTableOrder() {
  ShownForm form;
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button1));

  QStringList visited;
  for (int press = 0; press < 15; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited,
           QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                        "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Button1"}));
}

void KeyboardFocusTest::TabIntoAnInputBoxSelectsItsWholeText() {
  ShownForm form;
  form->Edit2->setText(QStringLiteral("28.5"));
  form->Edit2->setCursorPosition(1);
  form->Edit1->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(form->Edit1, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit2));
  QCOMPARE(form->Edit2->selectedText(), QStringLiteral("28.5"));

  QTest::keyClicks(form->Edit2, QStringLiteral("7"));  // a typed number replaces it
  QCOMPARE(form->Edit2->text(), QStringLiteral("7"));
}

void KeyboardFocusTest::KeysOnTheFocusedControl_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("calculates");
  QTest::newRow("Space on the button") << QString("Button1") << int(Qt::Key_Space) << true;
  QTest::newRow("Return on the button") << QString("Button1") << int(Qt::Key_Return) << true;
  QTest::newRow("Enter on the button") << QString("Button1") << int(Qt::Key_Enter) << true;
  QTest::newRow("Return in an input box") << QString("Edit1") << int(Qt::Key_Return) << false;
  QTest::newRow("Enter in an input box") << QString("Edit6") << int(Qt::Key_Enter) << false;
  QTest::newRow("Return in a result box") << QString("Edit14") << int(Qt::Key_Return) << false;
}

void KeyboardFocusTest::KeysOnTheFocusedControl() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(bool, calculates);
  ShownForm form;
  auto* target = form->findChild<QWidget*>(focused);
  target->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(target, static_cast<Qt::Key>(key));
  QCOMPARE(form->Edit7->text().isEmpty(), !calculates);
  QCOMPARE(form->Edit14->text().isEmpty(), !calculates);
}

void KeyboardFocusTest::ResultBoxesRefuseTypingButCopy() {
  ShownForm form;
  form->Button1->click();
  const QString theta = form->Edit14->text();
  QVERIFY(!theta.isEmpty());

  QApplication::clipboard()->setText(QStringLiteral("99"));
  form->Edit14->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit14));
  QTest::keyClicks(form->Edit14, QStringLiteral("12"));
  QTest::keyClick(form->Edit14, Qt::Key_Backspace);
  QTest::keyClick(form->Edit14, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(form->Edit14->text(), theta);

  QApplication::clipboard()->clear();
  QTest::keyClick(form->Edit14, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form->Edit14, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), theta);
}

}  // namespace veltrano

QTEST_MAIN(veltrano::KeyboardFocusTest)
#include "keyboard_focus_test.moc"
