#include "window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace veltrano {

QScreen* ScreenOf(const QWidget* owner) {
  if (owner != nullptr && owner->screen() != nullptr) return owner->screen();
  return QGuiApplication::primaryScreen();
}

void CentreOnDesktop(QWidget& window) {
  QScreen* screen = ScreenOf(&window);
  if (screen == nullptr) return;
  const QRect desktop = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  frame.moveCenter(desktop.center());
  window.move(frame.topLeft());
}

}  // namespace veltrano
