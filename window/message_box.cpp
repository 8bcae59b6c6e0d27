#include "window/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "window/application_title.h"
#include "window/focus_keeper.h"
#include "window/shown_text.h"
#include "window/stays_unminimised.h"
#include "window/window_placement.h"

namespace veltrano {

void ShowMessageBox(const QString& text, QWidget* owner) {
  FocusKeeper focus(owner);
  QScreen* screen = ScreenOf(owner);

  QDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowTitle(ApplicationTitle());
  box.setModal(true);
  KeepFromStayingMinimised(&box);

  // One line when it fits, wrapped at half the screen's width otherwise; a
  // word wider than that is broken, and a text taller than a third of the
  // screen loses lines in its middle, so the box always fits on the screen.
  const QFont font = QApplication::font("QMessageBoxLabel");
  const QFontMetrics metrics(font);
  // With no screen at all (every monitor unplugged) there is nothing to fit
  // into or centre on; only the controls are made visible.
  const int widest = screen != nullptr ? screen->geometry().width() / 2 : QWIDGETSIZE_MAX;
  const int tallest =
      screen != nullptr ? screen->availableGeometry().height() / 3 : QWIDGETSIZE_MAX;
  const QString shown = FittedText(text, font, QSize(widest, tallest));

  auto* message = new QLabel(shown, &box);
  message->setObjectName(QStringLiteral("MessageText"));
  message->setFont(font);
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  message->setTextInteractionFlags(Qt::NoTextInteraction);
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, widest, 1 << 20), Qt::TextWordWrap, shown);
  message->setFixedWidth(qMin(wrapped.width(), widest));

  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(&box);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(message);
  layout->addLayout(buttons);

  box.ensurePolished();
  box.adjustSize();
  // Centre the framed box; its frame is taken to match the owner's.
  const QSize frame = owner != nullptr ? owner->frameGeometry().size() - owner->size() : QSize();
  if (screen != nullptr) {
    QRect framed(QPoint(), box.size() + frame);
    framed.moveCenter(screen->geometry().center());
    box.move(framed.topLeft());
  }
  ok->setFocus(Qt::OtherFocusReason);
  // QDialog's Esc and the close box reject: they dismiss the box like OK.
  box.exec();
}

}  // namespace veltrano
