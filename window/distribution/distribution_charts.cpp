#include "window/distribution/distribution_charts.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>

#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace veltrano {

namespace {

// The logarithmic axes reach a little above the curves' top, 1.
constexpr double kLogAxisTop = 2;
constexpr double kEmptyLogAxisBottom = 1e-4;
constexpr int kChartMargin = 4;
// Stretches of Molière's expansion between its negative parts: it changes
// sign at most twice in the table.
constexpr int kMoliereStretches = 4;

QLineSeries* AddSeries(QChart& chart, const QString& name, const QPen& pen) {
  auto* series = new QLineSeries(&chart);
  series->setName(name);
  series->setPen(pen);
  chart.addSeries(series);
  return series;
}

QPen Pen(const char* colour, qreal width, Qt::PenStyle style) {
  QPen pen{QColor(colour)};
  pen.setWidthF(width);
  pen.setStyle(style);
  return pen;
}

// A pen of its own for every kind of line, told apart by colour and by
// pattern; the two markers, which may stand a fraction of a per cent apart,
// by a wide pale pattern under a narrow dark one. The colours are mid-tones
// (relative luminance 0.15 to 0.3), which stand out by at least 3 : 1 both
// from the white of a picture and from the dark base of a dark desktop, so
// the lines keep their pens whatever the palette.
const QPen& DensityPen() {
  static const QPen pen = Pen("#1f77b4", 2.4, Qt::SolidLine);
  return pen;
}
const QPen& MoliereExpansionPen() {
  static const QPen pen = Pen("#e0457b", 1.6, Qt::DashLine);
  return pen;
}
const QPen& GaussianPen() {
  static const QPen pen = Pen("#d06f00", 1.6, Qt::DashDotLine);
  return pen;
}
const QPen& SingleScatteringPen() {
  static const QPen pen = Pen("#2e8b57", 1.6, Qt::DashDotDotLine);
  return pen;
}
const QPen& FormThetaPen() {
  static const QPen pen = Pen("#9e9e9e", 4.0, Qt::DashLine);
  return pen;
}
const QPen& OneOverEPen() {
  static const QPen pen = Pen("#9c4dcc", 1.4, Qt::DotLine);
  return pen;
}
const QPen& ConePen() {
  static const QPen pen = Pen("#00838f", 1.6, Qt::SolidLine);
  return pen;
}
const QPen& AperturePen() {
  static const QPen pen = Pen("#8d6e63", 1.6, Qt::DashLine);
  return pen;
}
const QPen& CursorPen() {
  static const QPen pen = Pen("#e53935", 1.0, Qt::SolidLine);
  return pen;
}

// The chart the view made for itself: a chart set in its place would only
// be released by the view, never deleted.
QChart* SetUpChart(QChartView& view) {
  QChart* chart = view.chart();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
  chart->setBackgroundRoundness(0);
  view.setRenderHint(QPainter::Antialiasing);
  return chart;
}

void Attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  series->attachAxis(x);
  series->attachAxis(y);
}

// The points of a curve that a logarithmic axis from `bottom` to `top` can
// show: positive and finite, and each either inside the range or next to a
// point inside it, so the line runs on to the plot's edge and is cut there.
QList<QPointF> VisibleOnLogAxis(const QList<QPointF>& curve, double bottom, double top) {
  auto inside = [&](qsizetype i) {
    return i >= 0 && i < curve.size() && curve[i].y() >= bottom && curve[i].y() <= top;
  };
  QList<QPointF> visible;
  for (qsizetype i = 0; i < curve.size(); ++i) {
    const double y = curve[i].y();
    if (!std::isfinite(y) || !(y > 0)) continue;
    if (inside(i) || inside(i - 1) || inside(i + 1)) visible << curve[i];
  }
  return visible;
}

// The stretches of a curve where it is positive and finite.
std::vector<QList<QPointF>> PositiveStretches(const QList<QPointF>& curve) {
  std::vector<QList<QPointF>> stretches(1);
  for (const QPointF& point : curve) {
    if (std::isfinite(point.y()) && point.y() > 0) {
      stretches.back() << point;
    } else if (!stretches.back().isEmpty()) {
      stretches.emplace_back();
    }
  }
  return stretches;
}

// The decade at or below the smallest positive y of `curve`.
double DecadeBelow(const QList<QPointF>& curve, double fallback) {
  double smallest = kLogAxisTop;
  for (const QPointF& point : curve)
    if (std::isfinite(point.y()) && point.y() > 0) smallest = std::min(smallest, point.y());
  if (!(smallest < kLogAxisTop)) return fallback;
  return std::pow(10.0, std::floor(std::log10(smallest)));
}

// About one labelled tick every so many pixels of the chart's width.
constexpr double kPixelsPerInterval = 100;
constexpr int kFewestIntervals = 2;
constexpr int kMostIntervals = 8;

// Ticks from 0 at a round step (1, 2 or 5 times a power of ten) that
// divides [0, end] into more than half of `mostIntervals` and at most
// `mostIntervals`, with minor ticks between: the same `end` at the same width
// always gives the same axis, whatever was shown before.
void SetRoundTicks(QValueAxis& axis, double end, int mostIntervals) {
  if (!(end > 0) || !std::isfinite(end)) end = 1;
  const double rough = end / mostIntervals;
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  double step = 10 * decade;
  int minorTicks = 4;
  for (const auto& [mantissa, minor] : {std::pair{1.0, 4}, {2.0, 3}, {5.0, 4}}) {
    if (mantissa * decade >= rough) {
      step = mantissa * decade;
      minorTicks = minor;
      break;
    }
  }
  const double intervals = std::ceil(end / step * (1 - 1e-12));
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(0);
  axis.setTickInterval(step);
  axis.setMinorTickCount(minorTicks);
  axis.setRange(0, intervals * step);
}

void SetVertical(QLineSeries& series, const std::vector<double>& xs, double bottom, double top) {
  QList<QPointF> points;
  bool up = true;  // from one edge to the next along the plot's border
  for (double x : xs) {
    if (!std::isfinite(x)) continue;
    points << QPointF(x, up ? bottom : top) << QPointF(x, up ? top : bottom);
    up = !up;
  }
  series.replace(points);
}

// A logarithmic axis with its ticks and grid but no labels of its own: its
// decades are labelled by DecadeLabels beside it.
QLogValueAxis* LogAxis() {
  auto* axis = new QLogValueAxis;
  axis->setBase(10);
  axis->setLabelsVisible(false);
  axis->setMinorTickCount(-1);  // 2 to 9 in each decade
  return axis;
}

// "10⁻³": a power of ten as a physicist writes it.
QString PowerOfTen(int exponent) {
  static const char16_t kSuperscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString digits;
  for (const QChar digit : QString::number(std::abs(exponent)))
    digits += QChar(kSuperscripts[digit.digitValue()]);
  return QStringLiteral("10") + (exponent < 0 ? QStringLiteral("⁻") : QString()) + digits;
}

// The labels of a logarithmic axis, 10⁻³ rather than Qt's printf form
// "1e-03": a linear axis over the decades' exponents, laid beside it with
// the title, that follows its range.
QCategoryAxis* DecadeLabels(QChart& chart, QLogValueAxis& axis, const QString& title) {
  auto* labels = new QCategoryAxis;
  labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  labels->setTitleText(title);
  labels->setGridLineVisible(false);
  labels->setMinorGridLineVisible(false);
  labels->setLineVisible(false);
  chart.addAxis(labels, Qt::AlignLeft);
  auto follow = [labels](qreal min, qreal max) {
    for (const QString& label : labels->categoriesLabels()) labels->remove(label);
    const double low = std::log10(min), high = std::log10(max);
    labels->setRange(low, high);
    labels->setStartValue(low);
    for (int exponent = static_cast<int>(std::ceil(low - 1e-9)); exponent <= high + 1e-9;
         ++exponent)
      labels->append(PowerOfTen(exponent), exponent);
  };
  QObject::connect(&axis, &QLogValueAxis::rangeChanged, labels, follow);
  QObject::connect(&axis, &QAbstractAxis::visibleChanged, labels,
                   [labels](bool visible) { labels->setVisible(visible); });
  follow(axis.min(), axis.max());
  return labels;
}

}  // namespace

DistributionCharts::DistributionCharts(QChartView& upperView, QChartView& lowerView) {
  upper_ = SetUpChart(upperView);
  lower_ = SetUpChart(lowerView);

  density_ = AddSeries(*upper_, QStringLiteral("distribution"), DensityPen());
  for (int i = 0; i < kMoliereStretches; ++i)
    moliere_.push_back(AddSeries(*upper_, QStringLiteral("Molière"), MoliereExpansionPen()));
  gaussian_ = AddSeries(*upper_, QStringLiteral("Gaussian"), GaussianPen());
  singleScattering_ = AddSeries(*upper_, QStringLiteral("Rutherford tail"), SingleScatteringPen());
  formTheta_ = AddSeries(*upper_, QStringLiteral("form's θ"), FormThetaPen());
  oneOverE_ = AddSeries(*upper_, QStringLiteral("1/e angle"), OneOverEPen());
  cone_ = AddSeries(*upper_, QStringLiteral("cone"), ConePen());
  aperture_ = AddSeries(*upper_, QStringLiteral("detector"), AperturePen());

  shareWithin_ = AddSeries(*lower_, QStringLiteral("share within"), DensityPen());
  shareBeyond_ = AddSeries(*lower_, QStringLiteral("share beyond"), DensityPen());
  lowerFormTheta_ = AddSeries(*lower_, QString(), FormThetaPen());
  lowerOneOverE_ = AddSeries(*lower_, QString(), OneOverEPen());
  lowerCone_ = AddSeries(*lower_, QString(), ConePen());
  lowerAperture_ = AddSeries(*lower_, QString(), AperturePen());

  // One legend, beside the upper plot, for the lines of both; one entry for
  // the stretches of the expansion. Set once and never changed.
  QLegend* legend = upper_->legend();
  legend->setAlignment(Qt::AlignRight);
  // Each entry a short stretch of its own line, dashes and all.
  legend->setMarkerShape(QLegend::MarkerShapeFromSeries);
  QFont legendFont = legend->font();
  legendFont.setPointSizeF(legendFont.pointSizeF() * 0.8);
  legend->setFont(legendFont);
  lower_->legend()->hide();

  upperX_ = new QValueAxis;
  upperX_->setLabelFormat(QStringLiteral("%.3g"));
  upperY_ = LogAxis();
  upper_->addAxis(upperX_, Qt::AlignBottom);
  upper_->addAxis(upperY_, Qt::AlignLeft);
  for (QAbstractSeries* series : upper_->series()) Attach(series, upperX_, upperY_);

  lowerX_ = new QValueAxis;
  lowerX_->setLabelFormat(QStringLiteral("%.3g"));
  withinY_ = new QValueAxis;
  withinY_->setTitleText(QStringLiteral("share within"));  // the axis titles the plot
  withinY_->setRange(0, 1);
  withinY_->setTickCount(6);
  withinY_->setMinorTickCount(1);
  withinY_->setLabelFormat(QStringLiteral("%.1f"));
  beyondY_ = LogAxis();
  lower_->addAxis(lowerX_, Qt::AlignBottom);
  lower_->addAxis(withinY_, Qt::AlignLeft);
  lower_->addAxis(beyondY_, Qt::AlignLeft);
  DecadeLabels(*upper_, *upperY_, QStringLiteral("f / f(0)"));
  DecadeLabels(*lower_, *beyondY_, QStringLiteral("share beyond"));
  for (QLineSeries* series :
       {shareWithin_, lowerFormTheta_, lowerOneOverE_, lowerCone_, lowerAperture_})
    Attach(series, lowerX_, withinY_);
  Attach(shareBeyond_, lowerX_, beyondY_);

  upperCursor_ = new QGraphicsLineItem(upper_);
  lowerCursor_ = new QGraphicsLineItem(lower_);
  for (QGraphicsLineItem* cursor : {upperCursor_, lowerCursor_}) {
    cursor->setPen(CursorPen());
    cursor->setZValue(100);
    cursor->hide();
  }

  for (QChart* chart : {upper_, lower_})
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] {
      AlignPlotAreas();
      PlaceMarkLabels();
      PlaceCursor();
    });
  QObject::connect(upper_, &QGraphicsWidget::geometryChanged, upper_, [this] { SetXTicks(); });
  SetLowerPlot(LowerPlot::kShareWithin);
  Clear();
}

void DistributionCharts::SetXTicks() {
  const int intervals = std::clamp(static_cast<int>(upper_->size().width() / kPixelsPerInterval),
                                   kFewestIntervals, kMostIntervals);
  if (intervals == xIntervals_) return;
  xIntervals_ = intervals;
  SetRoundTicks(*upperX_, xEnd_, intervals);
  SetRoundTicks(*lowerX_, xEnd_, intervals);
  RedrawVerticalMarks();
  PlaceCursor();
}

void DistributionCharts::Settle() {
  // Each alignment changes the margins, which lays the charts out anew.
  for (int round = 0; round < 3; ++round)
    for (QChart* chart : {upper_, lower_})
      if (QGraphicsLayout* layout = chart->layout()) layout->activate();
}

void DistributionCharts::AlignPlotAreas() {
  // Where each plot area would end on either side with the plain margins:
  // the axis labels take width on the left, the legend beside the upper
  // plot on the right. Each chart's margins are widened to the larger of
  // the two, so both plot areas stand one above the other, and neither
  // chart grows.
  auto naturalLeft = [](const QChart& chart) {
    return chart.plotArea().left() - (chart.margins().left() - kChartMargin);
  };
  auto naturalRightGap = [](const QChart& chart) {
    return chart.size().width() - chart.plotArea().right() -
           (chart.margins().right() - kChartMargin);
  };
  const qreal left = std::max(naturalLeft(*upper_), naturalLeft(*lower_));
  const qreal rightGap = std::max(naturalRightGap(*upper_), naturalRightGap(*lower_));
  for (QChart* chart : {upper_, lower_}) {
    QMargins margins = chart->margins();
    const int wantedLeft = kChartMargin + static_cast<int>(std::lround(left - naturalLeft(*chart)));
    const int wantedRight =
        kChartMargin + static_cast<int>(std::lround(rightGap - naturalRightGap(*chart)));
    if (margins.left() == wantedLeft && margins.right() == wantedRight) continue;
    margins.setLeft(wantedLeft);
    margins.setRight(wantedRight);
    chart->setMargins(margins);
  }
}

void DistributionCharts::ShowLegendOfDrawnLines() {
  // Only the lines drawn now; the stretches of Molière's expansion under
  // one entry.
  const bool anyMoliere =
      std::any_of(moliere_.begin(), moliere_.end(),
                  [](const QLineSeries* series) { return series->count() > 0; });
  for (QLegendMarker* marker : upper_->legend()->markers()) {
    auto* series = static_cast<QLineSeries*>(marker->series());
    const auto stretch = std::find(moliere_.begin(), moliere_.end(), series);
    const bool shown =
        stretch == moliere_.end() ? series->count() > 0 : stretch == moliere_.begin() && anyMoliere;
    if (marker->isVisible() != shown) marker->setVisible(shown);
  }
}

void DistributionCharts::FollowPalette(const QPalette& palette) {
  const QColor text = palette.color(QPalette::WindowText);
  const QColor back = palette.color(QPalette::Base);
  QColor grid = palette.color(QPalette::Mid);
  QColor minorGrid = grid;
  minorGrid.setAlphaF(0.4);
  for (QChart* chart : {upper_, lower_}) {
    chart->setBackgroundBrush(back);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart->axes()) {
      axis->setLabelsColor(text);
      axis->setTitleBrush(text);
      axis->setLinePenColor(text);
      axis->setGridLineColor(grid);
      axis->setMinorGridLineColor(minorGrid);
    }
  }
}

void DistributionCharts::Show(const DistributionCurves& curves) {
  upper_->setTitle(curves.densityTitle);
  upperX_->setTitleText(curves.xTitle);
  lowerX_->setTitleText(curves.xTitle);
  xEnd_ = curves.density.isEmpty() ? 1 : curves.density.back().x();
  xIntervals_ = 0;
  SetXTicks();

  const double bottom = DecadeBelow(curves.density, kEmptyLogAxisBottom);
  upperY_->setRange(bottom, kLogAxisTop);
  beyondY_->setRange(DecadeBelow(curves.shareBeyond, kEmptyLogAxisBottom), kLogAxisTop);

  density_->replace(VisibleOnLogAxis(curves.density, bottom, kLogAxisTop));
  const std::vector<QList<QPointF>> stretches = PositiveStretches(curves.moliere);
  for (std::size_t i = 0; i < moliere_.size(); ++i)
    moliere_[i]->replace(i < stretches.size() ? VisibleOnLogAxis(stretches[i], bottom, kLogAxisTop)
                                              : QList<QPointF>());
  gaussian_->replace(VisibleOnLogAxis(curves.gaussian, bottom, kLogAxisTop));
  singleScattering_->replace(VisibleOnLogAxis(curves.singleScattering, bottom, kLogAxisTop));
  shareWithin_->replace(curves.shareWithin);
  shareBeyond_->replace(VisibleOnLogAxis(curves.shareBeyond, beyondY_->min(), kLogAxisTop));
  formThetaX_ = curves.formTheta;
  oneOverEX_ = curves.oneOverE;
  RedrawVerticalMarks();
  PlaceCursor();
}

void DistributionCharts::Clear() {
  for (QChart* chart : {upper_, lower_})
    for (QAbstractSeries* series : chart->series()) static_cast<QLineSeries*>(series)->clear();
  formThetaX_.reset();
  oneOverEX_.reset();
  xEnd_ = 1;
  xIntervals_ = 0;
  SetXTicks();
  upperY_->setRange(kEmptyLogAxisBottom, kLogAxisTop);
  beyondY_->setRange(kEmptyLogAxisBottom, kLogAxisTop);
  cursor_.reset();
  PlaceCursor();
  ShowLegendOfDrawnLines();
}

void DistributionCharts::SetLowerPlot(LowerPlot plot) {
  lowerPlot_ = plot;
  const bool within = plot == LowerPlot::kShareWithin;
  withinY_->setVisible(within);
  beyondY_->setVisible(!within);
  shareWithin_->setVisible(within);
  shareBeyond_->setVisible(!within);
}

const QLineSeries& DistributionCharts::LowerCurve() const {
  return lowerPlot_ == LowerPlot::kShareWithin ? *shareWithin_ : *shareBeyond_;
}

void DistributionCharts::MarkCone(std::optional<double> x) {
  coneX_ = x;
  RedrawVerticalMarks();
}

void DistributionCharts::MarkAperture(const std::vector<double>& edges) {
  apertureEdges_ = edges;
  RedrawVerticalMarks();
}

void DistributionCharts::RedrawVerticalMarks() {
  const bool shown = density_->count() > 0;
  auto one = [&](const std::optional<double>& x) {
    return shown && x ? std::vector<double>{*x} : std::vector<double>{};
  };
  const std::vector<double> edges = shown ? apertureEdges_ : std::vector<double>{};
  // The lines on the lower plot run along whichever y axis shows: the linear
  // one, from 0 to 1; they are drawn against it either way.
  for (auto [series, lowerSeries, xs] :
       {std::tuple{formTheta_, lowerFormTheta_, one(formThetaX_)},
        std::tuple{oneOverE_, lowerOneOverE_, one(oneOverEX_)},
        std::tuple{cone_, lowerCone_, one(coneX_)}, std::tuple{aperture_, lowerAperture_, edges}}) {
    SetVertical(*series, xs, upperY_->min(), upperY_->max());
    SetVertical(*lowerSeries, xs, 0, 1);
  }
  LabelVerticalMarks();
  ShowLegendOfDrawnLines();
}

void DistributionCharts::LabelVerticalMarks() {
  for (QGraphicsSimpleTextItem* label : markLabels_) delete label;
  markLabels_.clear();
  const bool shown = density_->count() > 0;
  auto add = [&](const QString& text, double x, const QPen& pen) {
    auto* label = new QGraphicsSimpleTextItem(text, upper_);
    QFont font = upper_->legend()->font();
    label->setFont(font);
    label->setBrush(pen.color());
    label->setData(0, x);
    label->setZValue(50);
    markLabels_.push_back(label);
  };
  if (shown && coneX_) add(QStringLiteral("cone"), *coneX_, ConePen());
  if (shown)
    for (double edge : apertureEdges_)
      if (std::isfinite(edge)) add(QStringLiteral("detector"), edge, AperturePen());
  PlaceMarkLabels();
}

void DistributionCharts::PlaceMarkLabels() {
  // Beside its line, just inside the plot's top, on the side with room.
  const QRectF area = upper_->plotArea();
  qreal below = 0;  // labels of lines close together, one under the other
  for (QGraphicsSimpleTextItem* label : markLabels_) {
    const double x = label->data(0).toDouble();
    const qreal at = upper_->mapToPosition(QPointF(x, 1), density_).x();
    const QRectF box = label->boundingRect();
    const qreal gap = 3;
    const qreal left = at + gap + box.width() <= area.right() ? at + gap : at - gap - box.width();
    label->setPos(left, area.top() + gap + below);
    below += box.height();
    label->setVisible(at >= area.left() && at <= area.right());
  }
}

void DistributionCharts::MarkCursor(std::optional<double> x) {
  cursor_ = density_->count() > 0 ? x : std::nullopt;
  PlaceCursor();
}

void DistributionCharts::PlaceCursor() {
  for (auto [chart, cursor, series] : {std::tuple{upper_, upperCursor_, density_},
                                       std::tuple{lower_, lowerCursor_, shareWithin_}}) {
    if (!cursor_) {
      cursor->hide();
      continue;
    }
    const QRectF area = chart->plotArea();
    const qreal x = chart->mapToPosition(QPointF(*cursor_, 0.5), series).x();
    cursor->setLine(x, area.top(), x, area.bottom());
    cursor->setVisible(x >= area.left() && x <= area.right());
  }
}

std::optional<double> DistributionCharts::XAt(const QChartView& view, QPoint position) const {
  QChart* chart = view.chart();
  const QLineSeries* curve = chart == upper_ ? density_ : shareWithin_;
  if (density_->count() == 0) return std::nullopt;
  const QPointF inChart = chart->mapFromScene(view.mapToScene(position));
  if (!chart->plotArea().contains(inChart)) return std::nullopt;
  return std::max(0.0, chart->mapToValue(inChart, const_cast<QLineSeries*>(curve)).x());
}

}  // namespace veltrano
