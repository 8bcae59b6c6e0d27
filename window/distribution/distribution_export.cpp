#include "window/distribution/distribution_export.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include <cmath>
#include <sstream>
#include <string>

#include "scattering/distribution/distribution_block.h"

namespace veltrano {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kMetresPerInch = 0.0254;

// The picture with its caption below, in the picture's own (logical) units.
class CaptionedPicture {
 public:
  CaptionedPicture(QWidget& picture, const QString& caption)
      : picture_(picture), caption_(caption) {
    const QFontMetricsF metrics(picture.font());
    margin_ = metrics.height();
    captionHeight_ =
        metrics.boundingRect(QRectF(0, 0, picture.width(), 1e6), Qt::TextWordWrap, caption)
            .height();
  }
  QSizeF Size() const {
    return {picture_.width() + 2 * margin_, picture_.height() + captionHeight_ + 3 * margin_};
  }
  void Draw(QPainter& painter) const {
    painter.fillRect(QRectF(QPointF(0, 0), Size()), Qt::white);
    picture_.render(&painter, QPointF(margin_, margin_).toPoint(), QRegion(),
                    QWidget::DrawChildren);
    painter.setPen(Qt::black);
    painter.setFont(picture_.font());
    painter.drawText(
        QRectF(margin_, 2 * margin_ + picture_.height(), picture_.width(), captionHeight_),
        Qt::TextWordWrap, caption_);
  }

 private:
  QWidget& picture_;
  const QString& caption_;
  qreal margin_;
  qreal captionHeight_;
};

// Writes `bytes` through `write` into a QSaveFile at `path`.
template <typename Write>
QString SaveThrough(const QString& path, Write write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (!write(file)) {
    QString reason = file.errorString();
    file.cancelWriting();
    return reason.isEmpty() ? QStringLiteral("the picture could not be encoded") : reason;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace

QString WritePng(QWidget& picture, const QString& caption, double widthMm, int dotsPerInch,
                 const QString& path) {
  const CaptionedPicture captioned(picture, caption);
  const QSizeF logical = captioned.Size();
  const double pixelsPerUnit = widthMm / kMillimetresPerInch * dotsPerInch / logical.width();
  QImage image((logical * pixelsPerUnit).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    captioned.Draw(painter);
  }
  // Set after drawing, so the fonts are drawn at the picture's own size.
  const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / kMetresPerInch));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return SaveThrough(path, [&](QSaveFile& file) { return image.save(&file, "PNG"); });
}

QString WriteSvg(QWidget& picture, const QString& caption, const QString& path) {
  return SaveThrough(path, [&](QSaveFile& file) {
    const CaptionedPicture captioned(picture, caption);
    const QSize size = captioned.Size().toSize();
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setTitle(caption);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(picture.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    captioned.Draw(painter);
    return painter.end() && file.error() == QFileDevice::NoError;
  });
}

QString WriteTsv(const QString& preamble, const DistributionSource& source,
                 const std::optional<Detector>& detector, const QString& path,
                 std::optional<double> foilThicknessMetres) {
  std::ostringstream block;
  WriteDistributionBlock(block, 1, source, std::string(), detector, foilThicknessMetres);
  const QByteArray text = preamble.toUtf8() + QByteArray::fromStdString(block.str());
  return SaveThrough(path, [&](QSaveFile& file) { return file.write(text) == text.size(); });
}

}  // namespace veltrano
