// The message box on its own: every way to dismiss it, and how it lays out
// a long text.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "modal_box_recorder.h"
#include "window/message_box.h"

namespace veltrano {

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryWayToDismissReturns_data();
  void EveryWayToDismissReturns();
  void LongTextWrapsAtHalfTheScreenShortTextStaysOnOneLine();
};

void MessageBoxTest::EveryWayToDismissReturns_data() {
  QTest::addColumn<int>("key");  // 0: the close box
  QTest::newRow("Return") << int(Qt::Key_Return);
  QTest::newRow("Enter") << int(Qt::Key_Enter);
  QTest::newRow("Esc") << int(Qt::Key_Escape);
  QTest::newRow("Space on OK") << int(Qt::Key_Space);
  QTest::newRow("close box") << 0;
}

void MessageBoxTest::EveryWayToDismissReturns() {
  QFETCH(int, key);
  ModalBoxRecorder boxes([key](QWidget* box) {
    if (key == 0) {
      box->close();
      return;
    }
    QWidget* focused = box->focusWidget();
    QTest::keyClick(focused != nullptr ? focused : box, static_cast<Qt::Key>(key));
  });
  QTimer failsafe;  // a box that does not close would hang the test: fail it
  failsafe.setSingleShot(true);
  bool stuck = false;
  connect(&failsafe, &QTimer::timeout, [&stuck] {
    stuck = true;
    if (QWidget* box = QApplication::activeModalWidget()) qobject_cast<QDialog*>(box)->reject();
  });
  failsafe.start(3000);

  ShowMessageBox(QStringLiteral("hej zero"), nullptr);
  QVERIFY(!stuck);
  QCOMPARE(boxes.Seen().size(), 1);
}

void MessageBoxTest::LongTextWrapsAtHalfTheScreenShortTextStaysOnOneLine() {
  struct Measured {
    int width = 0;
    int lines = 0;
  };
  auto measure = [](const QString& text) {
    Measured measured;
    ModalBoxRecorder boxes([&measured](QWidget* box) {
      const auto* label = box->findChild<QLabel*>(QStringLiteral("MessageText"));
      measured.width = label->width();
      measured.lines = label->height() / label->fontMetrics().lineSpacing();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowMessageBox(text, nullptr);
    return measured;
  };
  const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;

  const Measured longText = measure(QStringLiteral("inny blad ").repeated(60).trimmed());
  QVERIFY(longText.width <= halfScreen);
  QVERIFY(longText.width > halfScreen / 2);
  QVERIFY(longText.lines > 1);

  const Measured shortText = measure(QStringLiteral("prob dzielenia przez zero"));
  QCOMPARE(shortText.lines, 1);
}

}  // namespace veltrano

QTEST_MAIN(veltrano::MessageBoxTest)
#include "message_box_test.moc"
