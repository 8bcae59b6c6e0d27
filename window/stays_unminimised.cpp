#include "window/stays_unminimised.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace veltrano {

namespace {

class MinimiseUndoer final : public QObject {
 public:
  explicit MinimiseUndoer(QWidget* box) : QObject(box), box_(box) { box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::WindowStateChange && box_->isMinimized()) {
      // Not from within the change itself: the window system may still be
      // delivering it, and a state set now would be overwritten.
      QTimer::singleShot(0, this, [this] { Restore(); });
    }
    return false;
  }

 private:
  void Restore() {
    if (box_ == nullptr || !box_->isVisible() || !box_->isMinimized()) return;
    // Leaving the minimised state maps the window again; the window manager
    // takes that as a request to show it (and its family) again.
    box_->setWindowState(box_->windowState() & ~Qt::WindowMinimized);
    box_->activateWindow();
  }

  QPointer<QWidget> box_;
};

}  // namespace

void KeepFromStayingMinimised(QWidget* box) { new MinimiseUndoer(box); }

}  // namespace veltrano
