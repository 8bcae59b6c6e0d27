#include "window/distribution/shown_number.h"

namespace veltrano {

QString ShownNumber(double value, int digits, const NumberFormat& format) {
  QString text = QString::number(value, 'g', digits);
  text.replace(QLatin1Char('.'), QString::fromStdString(format.decimalSeparator));
  return text;
}

}  // namespace veltrano
