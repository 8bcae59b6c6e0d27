#include "window/shown_text.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace veltrano {

namespace {

constexpr char16_t kReplacementCharacter = u'\ufffd';
constexpr char16_t kEllipsis = u'\u2026';

// The text broken into lines of at most `width` pixels, as the box's label
// would break it, but anywhere inside a word that has no room on a line.
QStringList BrokenIntoLines(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

}  // namespace

QString WithVisibleControls(const QString& text) {
  QString shown = text;
  for (QChar& character : shown) {
    const char16_t code = character.unicode();
    if (code < 0x20 || code == 0x7f) character = QChar(kReplacementCharacter);
  }
  return shown;
}

QString FittedText(const QString& text, const QFont& font, QSize room) {
  const QFontMetrics metrics(font);
  const QString shown = WithVisibleControls(text);
  if (metrics.horizontalAdvance(shown) <= room.width()) return shown;  // one line

  QStringList lines = BrokenIntoLines(shown, font, room.width());
  const qsizetype mostLines = qMax(3, room.height() / qMax(1, metrics.lineSpacing()));
  if (lines.size() > mostLines) {
    // Keep as many lines of the end as of the start, the odd one at the start.
    const qsizetype tail = (mostLines - 1) / 2;
    const qsizetype head = mostLines - 1 - tail;
    lines = lines.first(head) + QStringList{QString(kEllipsis)} + lines.last(tail);
  }
  // The space at a break draws nothing; only the last line ends as the text does.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    while (lines[i].endsWith(u' ')) lines[i].chop(1);
  }
  return lines.join(u'\n');
}

}  // namespace veltrano
