#include "window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace veltrano {

void CentreOnDesktop(QWidget& window) {
  QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  frame.moveCenter(desktop.center());
  window.move(frame.topLeft());
}

}  // namespace veltrano
