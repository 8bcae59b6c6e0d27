#include "window/result_box_text.h"

#include <QLineEdit>
#include <QVariant>

namespace veltrano {

namespace {

// The last text the program wrote, kept on the box itself.
constexpr char kWrittenText[] = "veltranoWrittenText";

}  // namespace

void KeepToWrittenText(QLineEdit& box) {
  box.setProperty(kWrittenText, box.text());
  // textChanged comes with every change of the text, a program's as well as
  // a user's; putting the written text back comes with one more, which
  // finds the text as written and stops there.
  QObject::connect(&box, &QLineEdit::textChanged, &box, [&box](const QString& text) {
    const QString written = box.property(kWrittenText).toString();
    if (text == written) return;
    box.setText(written);
    box.setCursorPosition(0);
  });
}

void WriteResultText(QLineEdit& box, const QString& text) {
  box.setProperty(kWrittenText, text);
  box.setText(text);
  box.setCursorPosition(0);
}

}  // namespace veltrano
