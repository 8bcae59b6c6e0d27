#include "window/pixel_fonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace veltrano {

namespace {

void ApplyPixelHeight(QWidget& widget) {
  const QVariant height = widget.property("pixelHeight");
  if (!height.isValid()) return;
  QFont font = widget.font();
  font.setPixelSize(height.toInt());
  widget.setFont(font);
}

}  // namespace

void ApplyPixelHeights(QWidget& root) {
  ApplyPixelHeight(root);
  for (QWidget* child : root.findChildren<QWidget*>()) ApplyPixelHeight(*child);
}

}  // namespace veltrano
