#include "window/typefaces.h"

#include <QFontDatabase>

#include <array>
#include <initializer_list>

namespace veltrano {

namespace {

struct StandIns {
  const char* typeface;
  std::initializer_list<const char*> replacements;
};

const std::array<StandIns, 5> kStandIns{{
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Arial Black", {"DejaVu Sans"}},
    {"Nina", {"DejaVu Sans"}},
}};

}  // namespace

QString ChooseTypeface(const QString& wanted, const QStringList& installed) {
  if (installed.contains(wanted, Qt::CaseInsensitive)) return wanted;
  for (const StandIns& entry : kStandIns) {
    if (wanted.compare(QLatin1String(entry.typeface), Qt::CaseInsensitive) != 0) continue;
    for (const char* replacement : entry.replacements) {
      const QString name = QString::fromLatin1(replacement);
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
  }
  return wanted;
}

QString InstalledTypeface(const QString& wanted) {
  // The exact names of the installed families, without fontconfig's aliases:
  // an alias would make a missing "Arial" look installed.
  static const QStringList installed = QFontDatabase::families();
  return ChooseTypeface(wanted, installed);
}

}  // namespace veltrano
