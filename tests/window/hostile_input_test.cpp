// Whatever is pasted into an input box, the press of "calculate" ends in the
// boxes the calculation asks for, the error box fits on the screen and copies
// the exact message, the focus comes back and the window goes on working.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "form_fixture.h"
#include "core_reference.h"
#include "modal_box_recorder.h"
#include "scattering/chain/calculation.h"
#include "scattering/arithmetic/errors.h"
#include "tests/support/number_formats.h"

namespace veltrano {

namespace {

// Replaces the whole text of `edit` by `text` through the clipboard, with
// the keys a user presses.
void Paste(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::TabFocusReason);  // selects the whole text
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

QString ValueError(const QString& text) {
  return "'" + text + "' is not a valid floating point value.";
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void PastedTextGetsItsBoxAndTheWindowGoesOn_data();
  void PastedTextGetsItsBoxAndTheWindowGoesOn();
  void LongerPasteIsCutAtTheBoxLimit();
};

void HostileInputTest::PastedTextGetsItsBoxAndTheWindowGoesOn_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("error");         // the exact text of the error box, or none
  QTest::addColumn<QStringList>("messages");  // message boxes, in order
  const QString digits = QStringLiteral("1234567890").repeated(3277).left(32767);
  const QString noError;
  const QStringList noMessages;
  QTest::newRow("32767 digits (the edit's limit): too large")
      << "Edit1" << digits << ValueError(digits) << noMessages;
  QTest::newRow("32767 characters with spaces")
      << "Edit2" << QStringLiteral("2 ").repeated(16384).left(32767)
      << ValueError(QStringLiteral("2 ").repeated(16384).left(32767)) << noMessages;
  QTest::newRow("letters with diacritics")
      << "Edit1" << QStringLiteral("zażółć") << ValueError(QStringLiteral("zażółć")) << noMessages;
  QTest::newRow("full-width digits")
      << "Edit4" << QStringLiteral("５８") << ValueError(QStringLiteral("５８")) << noMessages;
  QTest::newRow("Greek and a letter outside the basic plane")
      << "Edit6" << QStringLiteral("β\U0001D6C3") << ValueError(QStringLiteral("β\U0001D6C3"))
      << noMessages;
  QTest::newRow("TAB inside") << "Edit1" << QStringLiteral("5\t0")
                              << ValueError(QStringLiteral("5\t0")) << noMessages;
  QTest::newRow("U+0001 after the digits") << "Edit1" << QStringLiteral("50\u0001")
                                           << ValueError(QStringLiteral("50\u0001")) << noMessages;
  QTest::newRow("leading TAB") << "Edit3" << QStringLiteral("\t1")
                               << ValueError(QStringLiteral("\t1")) << noMessages;
  QTest::newRow("leading no-break space") << "Edit1" << QStringLiteral("\u00a050")
                                          << ValueError(QStringLiteral("\u00a050")) << noMessages;
  QTest::newRow("trailing ideographic space")
      << "Edit2" << QStringLiteral("28\u3000") << ValueError(QStringLiteral("28\u3000"))
      << noMessages;
  QTest::newRow("spaces (character 32) around: a number")
      << "Edit1" << QStringLiteral("  50  ") << noError << noMessages;
  QTest::newRow("leading +: a number") << "Edit1" << QStringLiteral("+50") << noError << noMessages;
  QTest::newRow("lone separator reads as 0: T = 0 divides by zero")
      << "Edit1" << QStringLiteral(".") << noError
      << QStringList{QStringLiteral("prob dzielenia przez zero")};
  QTest::newRow("1E499") << "Edit1" << QStringLiteral("1E499") << noError << noMessages;
  QTest::newRow("1E500: the exponent stops at 500")
      << "Edit1" << QStringLiteral("1E500") << noError << noMessages;
  QTest::newRow("1E5000: a leftover exponent digit")
      << "Edit1" << QStringLiteral("1E5000") << ValueError(QStringLiteral("1E5000")) << noMessages;
}

void HostileInputTest::PastedTextGetsItsBoxAndTheWindowGoesOn() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(QString, error);
  QFETCH(QStringList, messages);
  ShownForm form;
  auto* edit = form->findChild<QLineEdit*>(box);
  Paste(edit, text);
  QCOMPARE(edit->text(), text);  // accepted whole, nothing dropped or replaced

  QString copied;
  ModalBoxRecorder boxes([&copied](QWidget* seen) {
    if (qobject_cast<QMessageBox*>(seen) != nullptr) {
      QGuiApplication::clipboard()->clear();
      QTest::keyClick(seen, Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
    }
    QTest::keyClick(seen->focusWidget() != nullptr ? seen->focusWidget() : seen, Qt::Key_Return);
  });
  form->Button1->click();  // leaves the focus in the box that was pasted into

  CoreReference core(InputTexts(*form));
  QString coreError;
  try {
    RunCalculation(core, test_support::kPointNoGroups);
  } catch (const Exception& thrown) {
    coreError = QString::fromStdString(thrown.Message()) + ".";
  }
  QCOMPARE(coreError, error);
  QCOMPARE(core.messages, messages);
  QCOMPARE(ResultTexts(*form), core.results);

  QStringList kinds;
  for (const SeenBox& seen : boxes.Seen()) {
    kinds << seen.kind;
    QVERIFY(seen.fitsOnScreen);
    QVERIFY(seen.textFits);
    QCOMPARE(seen.buttons, QStringList{"OK"});
  }
  if (error.isEmpty()) {
    QCOMPARE(kinds, QStringList(messages.size(), QStringLiteral("MessageBox")));
    for (qsizetype i = 0; i < messages.size(); ++i) QCOMPARE(boxes.Seen()[i].text, messages[i]);
  } else {
    QCOMPARE(kinds, QStringList{QStringLiteral("ErrorBox")});
    const SeenBox& seen = boxes.Seen().first();
    QVERIFY(seen.isCritical);
    QCOMPARE(copied, error);  // the message stays exact, whatever is drawn
    QVERIFY(seen.text.endsWith(QStringLiteral("' is not a valid floating point value.")));
    for (const QChar c : seen.text) QVERIFY(c == u'\n' || c.unicode() >= 0x20);
  }
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));

  // The window goes on: the box's first text again gives the first answer.
  CoreReference first({"50", "28", "1", "58", "1", "1"});
  RunCalculation(first, test_support::kPointNoGroups);
  const QStringList initial{"50", "28", "1", "58", "1", "1"};
  Paste(edit, initial[box.mid(4).toInt() - 1]);
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QCOMPARE(ResultTexts(*form), first.results);
}

void HostileInputTest::LongerPasteIsCutAtTheBoxLimit() {
  ShownForm form;
  QCOMPARE(form->Edit1->maxLength(), 32767);
  Paste(form->Edit1, QStringLiteral("7").repeated(40000));
  QCOMPARE(form->Edit1->text(), QStringLiteral("7").repeated(32767));
}

}  // namespace veltrano

QTEST_MAIN(veltrano::HostileInputTest)
#include "hostile_input_test.moc"
