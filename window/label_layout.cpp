#include "window/label_layout.h"

#include <QFontMetrics>
#include <QLabel>

namespace veltrano {

void SettleLabels(QWidget& form) {
  for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    label->lower();
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
    if (textWidth > label->width()) label->resize(textWidth, label->height());
  }
}

}  // namespace veltrano
