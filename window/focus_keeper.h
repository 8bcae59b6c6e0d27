// Gives the focus back to the control that had it when a modal box closes.
#pragma once

#include <QPointer>
#include <QWidget>

namespace veltrano {

class FocusKeeper {
 public:
  // Keeps the control that has the focus now, or, while no window of the
  // program is active, the one that last had it in `owner`'s window.
  explicit FocusKeeper(QWidget* owner);
  ~FocusKeeper();  // refocuses without selecting: the edit's selection stays
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  QPointer<QWidget> focused_;
};

}  // namespace veltrano
