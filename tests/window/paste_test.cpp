// Pastes into the input boxes keep the pasted text up to its first line
// break, whichever way the user pastes; every other character stays as it was
// pasted, for the calculation to judge.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core_reference.h"
#include "form_fixture.h"
#include "modal_box_recorder.h"
#include "scattering/chain/calculation.h"

namespace veltrano {

namespace {

enum class PasteWay { kCtrlV, kShiftInsert, kContextMenu };

void PasteInto(QLineEdit* edit, PasteWay way) {
  switch (way) {
    case PasteWay::kCtrlV:
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      break;
    case PasteWay::kShiftInsert:
      QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case PasteWay::kContextMenu: {
      const QPoint middle = edit->rect().center();
      QContextMenuEvent request(QContextMenuEvent::Mouse, middle, edit->mapToGlobal(middle));
      QApplication::sendEvent(edit, &request);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu != nullptr);
      QAction* paste = nullptr;  // the entry the user reads as "Paste"
      for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0).remove(u'&') == QLatin1String("Paste"))
          paste = action;
      }
      QVERIFY(paste != nullptr && paste->isEnabled());
      paste->trigger();
      menu->close();
      break;
    }
  }
}

}  // namespace

class PasteTest : public QObject {
  Q_OBJECT

 private slots:
  void PasteKeepsTheTextUpToItsFirstLineBreak_data();
  void PasteKeepsTheTextUpToItsFirstLineBreak();
  void NumberPastedWithItsLineBreakCalculates();
};

void PasteTest::PasteKeepsTheTextUpToItsFirstLineBreak_data() {
  QTest::addColumn<QString>("before");  // the box's text; the paste replaces it
  QTest::addColumn<int>("cursor");      // where the paste goes, -1: over the selected text
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<int>("way");
  QTest::addColumn<QString>("after");
  const int all = -1;
  QTest::newRow("LF after a number from a terminal") << "50" << all << "20\n"
                                                     << int(PasteWay::kCtrlV) << "20";
  QTest::newRow("CRLF after a spreadsheet cell") << "50" << all << "20\r\n"
                                                 << int(PasteWay::kCtrlV) << "20";
  QTest::newRow("CR, the text after it dropped")
      << "50" << all << "12.5\r7" << int(PasteWay::kShiftInsert) << "12.5";
  QTest::newRow("U+2028 line separator, the text after it dropped")
      << "50" << all << QStringLiteral("3E2\u20284") << int(PasteWay::kContextMenu) << "3E2";
  QTest::newRow("U+2029 paragraph separator, the text after it dropped")
      << "50" << all << QStringLiteral("7\u2029\u20298") << int(PasteWay::kCtrlV) << "7";
  QTest::newRow("three lines: only the first") << "50" << all << "1\n2\n3\n"
                                               << int(PasteWay::kCtrlV) << "1";
  QTest::newRow("a line break first: the selection goes, nothing comes")
      << "50" << all << "\n20" << int(PasteWay::kCtrlV) << "";
  QTest::newRow("inside the text: only the first line inserted")
      << "50" << 1 << "1\n2" << int(PasteWay::kCtrlV) << "510";
  QTest::newRow("no line break: TAB, no-break space, U+0085 and U+000B stay")
      << "50" << all << QStringLiteral("5\t0\u00a0\u0085\x0b") << int(PasteWay::kCtrlV)
      << QStringLiteral("5\t0\u00a0\u0085\x0b");
}

void PasteTest::PasteKeepsTheTextUpToItsFirstLineBreak() {
  QFETCH(QString, before);
  QFETCH(int, cursor);
  QFETCH(QString, pasted);
  QFETCH(int, way);
  QFETCH(QString, after);
  ShownForm form;
  QLineEdit* edit = form->Edit1;
  edit->setFocus(Qt::OtherFocusReason);
  edit->setText(before);
  if (cursor < 0)
    edit->selectAll();
  else
    edit->setCursorPosition(cursor);
  QGuiApplication::clipboard()->setText(pasted);

  PasteInto(edit, static_cast<PasteWay>(way));
  QCOMPARE(edit->text(), after);
  QCOMPARE(QGuiApplication::clipboard()->text(), pasted);  // the clipboard keeps its text
}

void PasteTest::NumberPastedWithItsLineBreakCalculates() {
  ShownForm form;
  form->Edit5->setFocus(Qt::TabFocusReason);  // selects the whole text
  QGuiApplication::clipboard()->setText(QStringLiteral("2\r\n"));
  QTest::keyClick(form->Edit5, Qt::Key_V, Qt::ControlModifier);

  ModalBoxRecorder boxes;
  form->Button1->click();
  QVERIFY(boxes.Seen().isEmpty());
  CoreReference core({"50", "28", "1", "58", "2", "1"});
  RunCalculation(core, NumberFormat{});
  QCOMPARE(ResultTexts(*form), core.results);
}

}  // namespace veltrano

QTEST_MAIN(veltrano::PasteTest)
#include "paste_test.moc"
