#include "window/focus_keeper.h"

#include <QApplication>

namespace veltrano {

FocusKeeper::FocusKeeper() : focused_(QApplication::focusWidget()) {}

FocusKeeper::~FocusKeeper() {
  if (focused_ == nullptr) return;
  focused_->activateWindow();
  focused_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace veltrano
