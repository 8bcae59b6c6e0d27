#include "modal_box_recorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace veltrano {

namespace {

QString PlainButtonText(const QAbstractButton* button) { return button->text().remove(u'&'); }

SeenBox Describe(QWidget* box) {
  SeenBox seen;
  seen.kind = box->objectName();
  seen.title = box->windowTitle();
  for (const QLabel* label : box->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull())
      seen.hasIcon = true;
    else if (!label->text().isEmpty() && seen.text.isEmpty()) {
      seen.text = label->text();
      const QRect area = label->contentsRect();
      const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                                             Qt::TextWordWrap, label->text());
      seen.textFits = needed.width() <= area.width() && needed.height() <= area.height();
    }
  }
  if (const auto* message = qobject_cast<QMessageBox*>(box))
    seen.isCritical = message->icon() == QMessageBox::Critical;
  for (const QPushButton* button : box->findChildren<QPushButton*>()) {
    if (!button->isVisible()) continue;
    seen.buttons << PlainButtonText(button);
    if (!button->icon().isNull()) seen.buttonHasIcon = true;
    if (button->isDefault()) seen.defaultButton = PlainButtonText(button);
    if (button->hasFocus()) seen.focusedButton = PlainButtonText(button);
  }
  const QPoint offset = box->frameGeometry().center() - box->screen()->geometry().center();
  seen.withinScreenCentre = offset.manhattanLength() <= 2;
  seen.fitsOnScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
  return seen;
}

}  // namespace

ModalBoxRecorder::ModalBoxRecorder(std::function<void(QWidget*)> dismiss)
    : dismiss_(std::move(dismiss)) {
  if (!dismiss_) {
    dismiss_ = [](QWidget* box) {
      QWidget* focused = box->focusWidget();
      QTest::keyClick(focused != nullptr ? focused : box, Qt::Key_Return);
    };
  }
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &ModalBoxRecorder::Poll);
  timer_.start();
}

void ModalBoxRecorder::Poll() {
  QWidget* box = QApplication::activeModalWidget();
  // Activation follows the showing asynchronously; until then no button of
  // the box has the focus it starts with.
  if (box == nullptr || !box->isVisible() || !box->isActiveWindow()) return;
  seen_ << Describe(box);
  dismiss_(box);
}

}  // namespace veltrano
