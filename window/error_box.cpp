#include "window/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "scattering/chain/error_box_text.h"
#include "window/application_title.h"
#include "window/focus_keeper.h"
#include "window/shown_text.h"
#include "window/stays_unminimised.h"
#include "window/window_placement.h"

namespace veltrano {

namespace {

// A critical message box that draws a fitted text but copies the exact one.
class ErrorMessageBox final : public QMessageBox {
 public:
  ErrorMessageBox(const QString& text, QWidget* owner)
      : QMessageBox(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::NoButton,
                    owner),
        text_(text) {
    // A button of our own, not the standard Ok: styles that decorate
    // standard dialog buttons would give it a picture from the icon theme,
    // where the system's box has a plain "OK".
    QPushButton* ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok);
    setEscapeButton(ok);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(text_);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  QString text_;
};

}  // namespace

void ShowErrorBox(const QString& message, QWidget* owner) {
  FocusKeeper focus(owner);
  const QString text = QString::fromStdString(ErrorBoxText(message.toStdString()));
  ErrorMessageBox box(text, owner);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setTextFormat(Qt::PlainText);
  KeepFromStayingMinimised(&box);
  // A pasted text can be tens of thousands of characters without a space:
  // drawn whole it would run far off the screen, hiding the OK button and
  // the end of the message that says what is wrong.
  // With no screen at all (every monitor unplugged) there is nothing to fit
  // into; only the controls are made visible.
  QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (const QScreen* screen = ScreenOf(owner)) {
    const QRect desktop = screen->availableGeometry();
    room = QSize(desktop.width() / 2, desktop.height() / 3);
  }
  box.setText(FittedText(text, QApplication::font("QMessageBoxLabel"), room));
  box.exec();
}

}  // namespace veltrano
