// What a box draws of a text: whatever the text, every line fits the width,
// the lines fit the height, both ends of the text stay, nothing is drawn as
// an invisible control and no character is cut in half.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "window/shown_text.h"

namespace veltrano {

class ShownTextTest : public QObject {
  Q_OBJECT

 private slots:
  void ControlsAreDrawnAsReplacementCharacters();
  void FittedTextFitsTheRoomAndKeepsBothEnds_data();
  void FittedTextFitsTheRoomAndKeepsBothEnds();
};

void ShownTextTest::ControlsAreDrawnAsReplacementCharacters() {
  QCOMPARE(WithVisibleControls(QStringLiteral("\t5\u0001,\n0\u007f\u00a0x\u0080")),
           QStringLiteral("\ufffd5\ufffd,\ufffd0\ufffd\u00a0x\u0080"));  // only C0 and DEL
  QCOMPARE(WithVisibleControls(QString(QChar(u'\0'))), QStringLiteral("\ufffd"));
}

void ShownTextTest::FittedTextFitsTheRoomAndKeepsBothEnds_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("cut");  // lines in the middle left out
  const QString tail = QStringLiteral("' is not a valid floating point value.");
  QTest::newRow("one short line") << QStringLiteral("prob dzielenia przez zero") << 400 << 300
                                  << false;
  QTest::newRow("words wrapped, all lines shown")
      << QStringLiteral("inny blad ").repeated(60).trimmed() << 200 << 1000 << false;
  QTest::newRow("one word of 32767 digits")
      << "'" + QStringLiteral("1234567890").repeated(3277).left(32767) + tail << 640 << 340 << true;
  QTest::newRow("32767 characters of short words")
      << QStringLiteral("1 ").repeated(16384).left(32767) << 640 << 340 << true;
  QTest::newRow("a word a little wider than a line")
      << "'" + QStringLiteral("9").repeated(200) + tail << 300 << 340 << false;
  QTest::newRow("letters outside the basic plane, never split")
      << "'" + QStringLiteral("\U0001D6C3").repeated(5000) + tail << 333 << 200 << true;
  QTest::newRow("controls inside a long word")
      << "'" + QStringLiteral("5\t0\u0001").repeated(2000) + tail << 400 << 100 << true;
  QTest::newRow("room for less than three lines still shows three")
      << QStringLiteral("x").repeated(3000) << 100 << 1 << true;
}

void ShownTextTest::FittedTextFitsTheRoomAndKeepsBothEnds() {
  QFETCH(QString, text);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, cut);
  const QFontMetrics metrics(QApplication::font());
  const QString shown = FittedText(text, QApplication::font(), QSize(width, height));
  const QStringList lines = shown.split(u'\n');

  const qsizetype mostLines = qMax(3, height / metrics.lineSpacing());
  QVERIFY2(lines.size() <= mostLines, qPrintable(QString::number(lines.size())));
  for (const QString& line : lines)
    QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown[i];
    QVERIFY(c == u'\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7f));
    if (c.isHighSurrogate()) QVERIFY(i + 1 < shown.size() && shown[i + 1].isLowSurrogate());
    if (c.isLowSurrogate()) QVERIFY(i > 0 && shown[i - 1].isHighSurrogate());
  }

  const QString visible = WithVisibleControls(text);
  QCOMPARE(lines.contains(QStringLiteral("\u2026")), cut);
  if (cut) {
    QVERIFY(visible.startsWith(lines.first()));
    QVERIFY(visible.endsWith(lines.last()));
  } else {  // every character is there, only breaks differ
    QCOMPARE(QString(shown).remove(u'\n').remove(u' '), QString(visible).remove(u' '));
  }
}

}  // namespace veltrano

QTEST_MAIN(veltrano::ShownTextTest)
#include "shown_text_test.moc"
