// A modal box that is minimised (as a window manager may do, whatever the
// box declares) puts itself back at once and stays open until dismissed.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "modal_box_recorder.h"
#include "window/error_box.h"
#include "window/message_box.h"

namespace veltrano {

class ModalBoxMinimiseTest : public QObject {
  Q_OBJECT

 private slots:
  void MinimisedBoxComesBackAndStaysOpen_data();
  void MinimisedBoxComesBackAndStaysOpen();
};

enum class Box { Message, Error };

void ModalBoxMinimiseTest::MinimisedBoxComesBackAndStaysOpen_data() {
  QTest::addColumn<int>("box");
  QTest::newRow("message box") << int(Box::Message);
  QTest::newRow("error box") << int(Box::Error);
}

void ModalBoxMinimiseTest::MinimisedBoxComesBackAndStaysOpen() {
  QFETCH(int, box);
  bool wasMinimised = false;
  bool cameBack = false;
  bool stillOpenAndModal = false;
  ModalBoxRecorder boxes([&](QWidget* shown) {
    shown->setWindowState(shown->windowState() | Qt::WindowMinimized);
    wasMinimised = shown->isMinimized();
    // Not restored within the change: a long enough wait in the box's loop.
    cameBack = QTest::qWaitFor([shown] { return !shown->isMinimized(); }, 2000);
    // Some more turns of the loop: it does not get minimised again or close.
    QTest::qWait(50);
    stillOpenAndModal =
        !shown->isMinimized() && shown->isVisible() && QApplication::activeModalWidget() == shown;
    // Dismissed when the test is done, whatever it found: a failing test ends.
    QWidget* focused = shown->focusWidget();
    QTest::keyClick(focused != nullptr ? focused : shown, Qt::Key_Return);
  });

  if (Box(box) == Box::Message)
    ShowMessageBox(QStringLiteral("prob dzielenia przez zero"), nullptr);
  else
    ShowErrorBox(QStringLiteral("x"), nullptr);

  QCOMPARE(boxes.Seen().size(), 1);
  QVERIFY2(wasMinimised, "the box was not minimised: the test sees nothing");
  QVERIFY2(cameBack, "the box stayed minimised");
  QVERIFY(stillOpenAndModal);
}

}  // namespace veltrano

QTEST_MAIN(veltrano::ModalBoxMinimiseTest)
#include "modal_box_minimise_test.moc"
