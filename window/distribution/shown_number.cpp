#include "window/distribution/shown_number.h"

#include <cmath>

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

QString PowerOfTen(int exponent) {
  static const QString kDigits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString text = QStringLiteral("10");
  if (exponent < 0) text += QChar(0x207B);  // superscript minus
  for (const QChar digit : QString::number(std::abs(exponent))) text += kDigits[digit.digitValue()];
  return text;
}

QString ShownForPeople(double value, int digits, const NumberFormat& format) {
  if (value == 0 || !std::isfinite(value)) return ShownNumber(value, digits, format);
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e-3 && magnitude < 1e6) return ShownNumber(value, digits, format);
  // The mantissa after rounding to `digits`, so that 9.99e-5 to two digits
  // reads 1.0 × 10⁻⁴.
  const QString scientific = QString::number(value, 'e', digits - 1);
  const qsizetype e = scientific.indexOf(QLatin1Char('e'));
  const int exponent = scientific.mid(e + 1).toInt();
  QString mantissa = scientific.left(e);
  if (mantissa.contains(QLatin1Char('.'))) {
    while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
  }
  const QString power = PowerOfTen(exponent);
  if (mantissa == QStringLiteral("1")) return power;
  if (mantissa == QStringLiteral("-1")) return QStringLiteral("−") + power;
  return WithSeparator(mantissa, format) + QStringLiteral(" × ") + power;
}

QString ShownLength(double metres, int digits, const NumberFormat& format) {
  struct Unit {
    double metres;
    const char* name;
  };
  static const Unit kUnits[] = {{1, "m"}, {1e-3, "mm"}, {1e-6, "µm"}, {1e-9, "nm"}};
  const double magnitude = std::fabs(metres);
  const Unit* chosen = &kUnits[3];
  for (const Unit& unit : kUnits) {
    // Rounded as shown, so that 0.9996 mm reads 1 mm, not 1000 µm.
    const double shown = QString::number(magnitude / unit.metres, 'g', digits).toDouble();
    if (shown >= 1) {
      chosen = &unit;
      break;
    }
  }
  if (magnitude == 0 || !std::isfinite(metres)) chosen = &kUnits[1];
  return ShownForPeople(metres / chosen->metres, digits, format) + QLatin1Char(' ') +
         QString::fromUtf8(chosen->name);
}

}  // namespace veltrano
