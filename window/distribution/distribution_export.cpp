#include "window/distribution/distribution_export.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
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
  CaptionedPicture(QWidget& picture, const QRect& shown, const QString& caption)
      : picture_(picture), shown_(shown & picture.rect()), caption_(caption) {
    const QFontMetricsF metrics(picture.font());
    margin_ = metrics.height();
    captionHeight_ =
        metrics.boundingRect(QRectF(0, 0, shown_.width(), 1e6), Qt::TextWordWrap, caption).height();
  }
  QSizeF Size() const {
    return {shown_.width() + 2 * margin_, shown_.height() + captionHeight_ + 3 * margin_};
  }
  void Draw(QPainter& painter) const {
    painter.fillRect(QRectF(QPointF(0, 0), Size()), Qt::white);
    picture_.render(&painter, QPointF(margin_, margin_).toPoint(), QRegion(shown_),
                    QWidget::DrawChildren);
    painter.setPen(Qt::black);
    painter.setFont(picture_.font());
    painter.drawText(QRectF(margin_, 2 * margin_ + shown_.height(), shown_.width(), captionHeight_),
                     Qt::TextWordWrap, caption_);
  }

 private:
  QWidget& picture_;
  QRect shown_;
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

// `svg` with the root element's width and height set to `widthMm` and
// `heightMm`: the generator writes whole screen pixels converted at whole
// dots per inch, which misses the asked width by up to a millimetre. Empty
// when the root element has no width and height to set.
QByteArray WithPrintedSize(const QByteArray& svg, double widthMm, double heightMm) {
  QString text = QString::fromUtf8(svg);
  static const QRegularExpression root(
      QStringLiteral(R"((<svg\b[^>]*?\swidth=")[^"]*("[^>]*?\sheight=")[^"]*("))"));
  const QRegularExpressionMatch match = root.match(text);
  if (!match.hasMatch()) return QByteArray();
  text.replace(match.capturedStart(), match.capturedLength(),
               match.captured(1) + QString::number(widthMm, 'g', 10) + QStringLiteral("mm") +
                   match.captured(2) + QString::number(heightMm, 'f', 3) + QStringLiteral("mm") +
                   match.captured(3));
  return text.toUtf8();
}

}  // namespace

QString WritePng(QWidget& picture, const QRect& shown, const QString& caption, double widthMm,
                 int dotsPerInch, const QString& path) {
  const CaptionedPicture captioned(picture, shown, caption);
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

QString WriteSvg(QWidget& picture, const QRect& shown, const QString& caption, double widthMm,
                 const QString& path) {
  const CaptionedPicture captioned(picture, shown, caption);
  const QSize size = captioned.Size().toSize();
  QBuffer drawing;
  drawing.open(QIODevice::WriteOnly);
  {
    // Drawn at the screen's resolution, so the fonts keep their size
    // against the lines; the printed size is set on the drawing after.
    QSvgGenerator svg;
    svg.setOutputDevice(&drawing);
    svg.setTitle(caption);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(picture.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&svg)) return QStringLiteral("the drawing could not be made");
    captioned.Draw(painter);
    if (!painter.end()) return QStringLiteral("the drawing could not be made");
  }
  const QByteArray text =
      WithPrintedSize(drawing.data(), widthMm, widthMm * size.height() / size.width());
  if (text.isEmpty()) return QStringLiteral("the drawing could not be made");
  return SaveThrough(path, [&](QSaveFile& file) { return file.write(text) == text.size(); });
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
