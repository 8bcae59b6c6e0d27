#include "window/distribution/distribution_export.h"

#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include <sstream>
#include <string>

namespace veltrano {

bool WritePng(QWidget& picture, const QString& path) { return picture.grab().save(path, "PNG"); }

bool WriteSvg(QWidget& picture, const QString& title, const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setTitle(title);
  svg.setSize(picture.size());
  svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
  svg.setResolution(picture.logicalDpiX());
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  picture.render(&painter);
  return painter.end();
}

bool WriteTsv(const DistributionSource& source, const QString& path) {
  std::ostringstream block;
  WriteDistributionBlock(block, 1, source, std::string());
  const std::string text = block.str();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.data(), static_cast<qint64>(text.size()));
  return file.commit();
}

}  // namespace veltrano
