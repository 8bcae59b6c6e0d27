#include "window/distribution/shown_number.h"

namespace veltrano {

namespace {

QString WithSeparator(QString text, const NumberFormat& format) {
  text.replace(QLatin1Char('.'), QString::fromStdString(format.decimalSeparator));
  return text;
}

}  // namespace

QString ShownNumber(double value, int digits, const NumberFormat& format) {
  return WithSeparator(QString::number(value, 'g', digits), format);
}

QString ShownDigits(double value, int digits, const NumberFormat& format) {
  QString text = QString::asprintf("%#.*g", digits, value);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return WithSeparator(text, format);
}

}  // namespace veltrano
