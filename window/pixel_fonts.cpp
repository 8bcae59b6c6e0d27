#include "window/pixel_fonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

#include "window/typefaces.h"

namespace veltrano {

namespace {

void ApplyFormFont(QWidget& widget) {
  QFont font = widget.font();
  const QString family = InstalledTypeface(font.family());
  if (family != font.family()) font.setFamily(family);
  const QVariant height = widget.property("pixelHeight");
  if (height.isValid()) font.setPixelSize(height.toInt());
  if (font != widget.font()) widget.setFont(font);
}

}  // namespace

void ApplyFormFonts(QWidget& root) {
  // Parents come before their children, so a child that inherits its
  // font already has the new one when its turn comes and is left alone.
  ApplyFormFont(root);
  for (QWidget* child : root.findChildren<QWidget*>()) ApplyFormFont(*child);
}

}  // namespace veltrano
