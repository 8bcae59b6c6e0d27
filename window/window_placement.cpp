#include "window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "window/expected_frame.h"

namespace veltrano {

QScreen* ScreenOf(const QWidget* owner) {
  if (owner != nullptr && owner->screen() != nullptr) return owner->screen();
  return QGuiApplication::primaryScreen();
}

void CentreOnDesktop(QWidget& window) {
  QScreen* screen = ScreenOf(&window);
  if (screen == nullptr) return;
  const QRect desktop = screen->availableGeometry();
  // The outer edge of the frame is centred, as the window manager will draw
  // it. The window is placed by its own area, inside the frame: Qt takes a
  // position given so as it is, where it would take the frame's position
  // with the frame it knew before the window manager's answer.
  const QMargins margins = ExpectedFrameMargins(window);
  QRect frame(QPoint(), window.size().grownBy(margins));
  frame.moveCenter(desktop.center());
  window.setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window.size()));
}

}  // namespace veltrano
