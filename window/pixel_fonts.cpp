#include "window/pixel_fonts.h"

#include <QChildEvent>
#include <QEvent>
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

FormFontScope::FormFontScope(QWidget& form) : form_(form) {
  form_.installEventFilter(this);
  for (QWidget* child : form_.findChildren<QWidget*>()) child->installEventFilter(this);
}

FormFontScope::~FormFontScope() {
  form_.removeEventFilter(this);
  for (QWidget* child : form_.findChildren<QWidget*>()) child->removeEventFilter(this);
}

bool FormFontScope::eventFilter(QObject* watched, QEvent* event) {
  // A new child is watched from its construction on, before it lays out
  // any text in the font it inherits.
  if (event->type() == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) child->installEventFilter(this);
  } else if (event->type() == QEvent::FontChange && watched->isWidgetType()) {
    // Setting the corrected font sends a second FontChange, which finds
    // nothing left to correct.
    ApplyFormFont(*static_cast<QWidget*>(watched));
  }
  return false;
}

}  // namespace veltrano
