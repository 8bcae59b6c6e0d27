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

namespace veltrano {

namespace {

QScreen* ScreenOf(QWidget* owner) {
  if (owner != nullptr && owner->screen() != nullptr) return owner->screen();
  return QGuiApplication::primaryScreen();
}

}  // namespace

void ShowMessageBox(const QString& text, QWidget* owner) {
  FocusKeeper focus(owner);
  QScreen* screen = ScreenOf(owner);

  QDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowTitle(ApplicationTitle());
  box.setModal(true);

  auto* message = new QLabel(text, &box);
  message->setObjectName(QStringLiteral("MessageText"));
  message->setFont(QApplication::font("QMessageBoxLabel"));
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  message->setTextInteractionFlags(Qt::NoTextInteraction);
  // One line when it fits, wrapped at half the screen's width otherwise.
  const int widest = screen->geometry().width() / 2;
  const QRect wrapped = QFontMetrics(message->font())
                            .boundingRect(QRect(0, 0, widest, 1 << 20), Qt::TextWordWrap, text);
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
  QRect framed(QPoint(), box.size() + frame);
  framed.moveCenter(screen->geometry().center());
  box.move(framed.topLeft());
  ok->setFocus(Qt::OtherFocusReason);
  // QDialog's Esc and the close box reject: they dismiss the box like OK.
  box.exec();
}

}  // namespace veltrano
