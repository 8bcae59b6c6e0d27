#include "window/focus_keeper.h"

#include <QApplication>

namespace veltrano {

FocusKeeper::FocusKeeper(QWidget* owner) : focused_(QApplication::focusWidget()) {
  if (focused_ == nullptr && owner != nullptr) focused_ = owner->window()->focusWidget();
}

FocusKeeper::~FocusKeeper() {
  if (focused_ == nullptr) return;
  focused_->activateWindow();
  focused_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace veltrano
