#include "window/application_title.h"

#include <QCoreApplication>

namespace veltrano {

QString ApplicationTitleFor(QStringView executablePath) {
  QStringView name = executablePath;
  if (const qsizetype slash = name.lastIndexOf(u'/'); slash >= 0) name = name.mid(slash + 1);
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name = name.left(dot);
  if (name.isEmpty()) return {};
  return name.left(1).toString() + name.mid(1).toString().toLower();
}

QString ApplicationTitle() { return ApplicationTitleFor(QCoreApplication::applicationFilePath()); }

}  // namespace veltrano
