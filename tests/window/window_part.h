// A window's widget by its object name, for the window tests: the test stops
// with the name where the window has no such widget.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace veltrano {

template <typename Widget>
Widget* Part(QWidget* window, const char* name) {
  auto* part = window->findChild<Widget*>(QString::fromLatin1(name));
  if (part == nullptr) qFatal("no %s in the window", name);
  return part;
}

}  // namespace veltrano
