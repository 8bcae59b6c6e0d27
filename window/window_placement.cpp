#include "window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "window/expected_frame.h"

namespace veltrano {

namespace {

constexpr int kGapToOwner = 8;

// The top left of an outer extent `length` within [start, end), as near to
// `wanted` as it allows; `start` where it is longer than the room.
int WithinRoom(int wanted, int length, int start, int end) {
  return std::max(start, std::min(wanted, end - length));
}

// Gives `window` the area whose frame starts at `frameTopLeft`: Qt takes a
// position given with the area as it is, where it would take the frame's
// position with the frame it knew before the window manager's answer.
void PlaceFrameAt(QWidget& window, QPoint frameTopLeft, const QMargins& frame) {
  const QRect area(frameTopLeft + QPoint(frame.left(), frame.top()), window.size());
  if (area != window.geometry()) window.setGeometry(area);
}

}  // namespace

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

QMargins FrameMargins(QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect area = window.geometry();
  const QMargins known(area.left() - outer.left(), area.top() - outer.top(),
                       outer.right() - area.right(), outer.bottom() - area.bottom());
  if (window.isVisible() && !known.isNull()) return known;
  // The window manager counts the screen's pixels.
  const QMargins announced = ExpectedFrameMargins(window);
  const qreal ratio = window.devicePixelRatioF();
  auto inQtPixels = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
  return QMargins(inQtPixels(announced.left()), inQtPixels(announced.top()),
                  inQtPixels(announced.right()), inQtPixels(announced.bottom()));
}

void ShowBeside(QWidget& window, const QWidget& owner, Side first) {
  QScreen* screen = ScreenOf(&owner);
  if (screen == nullptr) {
    window.show();
    return;
  }
  const QRect desktop = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  // Nine tenths of the desktop at most, and never beyond it with the frame;
  // resize() keeps to the window's minimum size.
  window.resize(
      window.size().boundedTo(desktop.size() * 9 / 10).boundedTo(desktop.size().shrunkBy(frame)));
  const QRect beside = owner.frameGeometry();
  const int desktopEnd = desktop.x() + desktop.width();
  const int onRight = beside.x() + beside.width() + kGapToOwner;
  const int roomRight = desktopEnd - onRight;
  const int roomLeft = beside.x() - kGapToOwner - desktop.x();
  // Too wide for either side: narrowed to the roomier one where the window
  // can be made so narrow, rather than laid over the owner.
  const int widest = std::max(roomRight, roomLeft) - frame.left() - frame.right();
  const int narrowest = std::max(window.minimumWidth(), window.minimumSizeHint().width());
  if (window.width() > widest && widest >= narrowest) window.resize(widest, window.height());
  const QSize outer = window.size().grownBy(frame);
  const int onLeft = beside.x() - kGapToOwner - outer.width();
  const bool fitsRight = roomRight >= outer.width();
  const bool fitsLeft = roomLeft >= outer.width();
  int left = 0;
  if (first == Side::kRight ? fitsRight : !fitsLeft && fitsRight)
    left = onRight;
  else if (fitsLeft)
    left = onLeft;
  else if (roomRight > roomLeft || (roomRight == roomLeft && first == Side::kRight))
    left = desktopEnd - outer.width();  // over as little of the owner as may be
  else
    left = desktop.x();
  const int top =
      WithinRoom(beside.y(), outer.height(), desktop.y(), desktop.y() + desktop.height());
  PlaceFrameAt(window, QPoint(WithinRoom(left, outer.width(), desktop.x(), desktopEnd), top),
               frame);
  window.show();
  // Where the frame came out otherwise than announced (or was not announced).
  KeepOnDesktop(window);
}

void KeepOnDesktop(QWidget& window) {
  QScreen* screen = ScreenOf(&window);
  if (screen == nullptr) return;
  const QRect desktop = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  const QSize room = desktop.size().shrunkBy(frame);
  if (window.width() > room.width() || window.height() > room.height())
    window.resize(window.size().boundedTo(room));
  const QRect outer = window.geometry().marginsAdded(frame);
  PlaceFrameAt(
      window,
      QPoint(WithinRoom(outer.x(), outer.width(), desktop.x(), desktop.x() + desktop.width()),
             WithinRoom(outer.y(), outer.height(), desktop.y(), desktop.y() + desktop.height())),
      frame);
}

}  // namespace veltrano
