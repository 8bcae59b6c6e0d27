#include "window/earlier_results.h"

#include <QLineEdit>
#include <QPalette>
#include <QVariant>

namespace veltrano {

namespace {

// What the box looked like before it was greyed, kept on the box itself.
constexpr char kEarlier[] = "veltranoEarlierResult";
constexpr char kOwnToolTip[] = "veltranoOwnToolTip";
constexpr char kOwnPalette[] = "veltranoOwnPalette";  // invalid: it inherited its palette

}  // namespace

QString EarlierResultToolTip() {
  return QStringLiteral(
      "This value belongs to an earlier calculation: the last one stopped before it.");
}

void ShowAsEarlierResult(QLineEdit& box) {
  if (box.text().isEmpty() || IsShownAsEarlierResult(box)) return;
  box.setProperty(kEarlier, true);
  box.setProperty(kOwnToolTip, box.toolTip());
  box.setProperty(kOwnPalette,
                  box.testAttribute(Qt::WA_SetPalette) ? QVariant(box.palette()) : QVariant());
  // The greyed text of the platform, in every state of the window; the
  // box's face and frame stay as they are.
  QPalette greyed = box.palette();
  const QColor grey = greyed.color(QPalette::Disabled, QPalette::Text);
  greyed.setColor(QPalette::Active, QPalette::Text, grey);
  greyed.setColor(QPalette::Inactive, QPalette::Text, grey);
  box.setPalette(greyed);
  // The warning first; what the box holds stays readable under it.
  const QString own = box.toolTip();
  box.setToolTip(own.isEmpty() ? EarlierResultToolTip()
                               : EarlierResultToolTip() + QLatin1Char('\n') + own);
}

void ShowAsCurrentResult(QLineEdit& box) {
  if (!IsShownAsEarlierResult(box)) return;
  const QVariant ownPalette = box.property(kOwnPalette);
  // A default palette lets the box inherit its window's palette again.
  box.setPalette(ownPalette.isValid() ? ownPalette.value<QPalette>() : QPalette());
  box.setToolTip(box.property(kOwnToolTip).toString());
  box.setProperty(kEarlier, QVariant());
  box.setProperty(kOwnToolTip, QVariant());
  box.setProperty(kOwnPalette, QVariant());
}

bool IsShownAsEarlierResult(const QLineEdit& box) { return box.property(kEarlier).toBool(); }

}  // namespace veltrano
