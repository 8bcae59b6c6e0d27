#include "window/distribution/distribution_charts.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>

#include <QList>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace veltrano {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// The density axis reaches a little above the curve's top, S(0)/S(0) = 1.
constexpr double kDensityAxisTop = 2;
constexpr int kChartMargin = 4;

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

// The chart the view made for itself: a chart set in its place would only
// be released by the view, never deleted.
QChart* SetUpChart(QChartView& view, const QString& title) {
  QChart* chart = view.chart();
  chart->setTitle(title);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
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

QList<QPointF> VerticalLine(double x, double bottom, double top) {
  return {QPointF(x, bottom), QPointF(x, top)};
}

}  // namespace

DistributionCharts::DistributionCharts(QChartView& densityView, QChartView& shareView) {
  density_ = SetUpChart(densityView, QStringLiteral("Relative density S(ϑ)/S(0)"));
  share_ = SetUpChart(shareView, QStringLiteral("Share of particles scattered by less than θ"));

  const QPen markerPen = Pen("#6b6b6b", 1.2, Qt::DotLine);
  const QPen oneOverEPen = Pen("#9c27b0", 1.2, Qt::DotLine);

  moliere_ = AddSeries(*density_, QStringLiteral("Molière"), Pen("#1f4e9c", 2.2, Qt::SolidLine));
  gaussian_ = AddSeries(*density_, QStringLiteral("Gaussian"), Pen("#e07b00", 1.6, Qt::DashLine));
  singleScattering_ =
      AddSeries(*density_, QStringLiteral("single scattering"), Pen("#2e8b57", 1.6, Qt::DashLine));
  formThetaMarker_ = AddSeries(*density_, QStringLiteral("form's θ"), markerPen);
  oneOverEMarker_ = AddSeries(*density_, QStringLiteral("exact 1/e angle"), oneOverEPen);

  shareWithin_ =
      AddSeries(*share_, QStringLiteral("share within θ"), Pen("#1f4e9c", 2.2, Qt::SolidLine));
  shareFormThetaMarker_ = AddSeries(*share_, QString(), markerPen);
  shareOneOverEMarker_ = AddSeries(*share_, QString(), oneOverEPen);
  share_->legend()->hide();
  const QPen cursorPen = Pen("#303030", 0.8, Qt::SolidLine);
  densityCursor_ = AddSeries(*density_, QString(), cursorPen);
  shareCursor_ = AddSeries(*share_, QString(), cursorPen);

  densityThetaAxis_ = new QValueAxis;
  densityThetaAxis_->setTitleText(QStringLiteral("θ (degrees)"));
  densityThetaAxis_->setLabelFormat(QStringLiteral("%.3g"));
  densityAxis_ = new QLogValueAxis;
  densityAxis_->setBase(10);
  densityAxis_->setTitleText(QStringLiteral("relative density"));
  densityAxis_->setLabelFormat(QStringLiteral("%.0e"));
  densityAxis_->setMinorTickCount(0);
  density_->addAxis(densityThetaAxis_, Qt::AlignBottom);
  density_->addAxis(densityAxis_, Qt::AlignLeft);
  for (QAbstractSeries* series : density_->series())
    Attach(series, densityThetaAxis_, densityAxis_);

  shareThetaAxis_ = new QValueAxis;
  shareThetaAxis_->setTitleText(QStringLiteral("θ (degrees)"));
  shareThetaAxis_->setLabelFormat(QStringLiteral("%.3g"));
  shareAxis_ = new QValueAxis;
  shareAxis_->setTitleText(QStringLiteral("share within θ"));
  shareAxis_->setRange(0, 1);
  shareAxis_->setTickCount(6);
  shareAxis_->setLabelFormat(QStringLiteral("%.1f"));
  share_->addAxis(shareThetaAxis_, Qt::AlignBottom);
  share_->addAxis(shareAxis_, Qt::AlignLeft);
  for (QAbstractSeries* series : share_->series()) Attach(series, shareThetaAxis_, shareAxis_);

  for (QChart* chart : {density_, share_})
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { AlignPlotAreas(); });
  Clear();
}

void DistributionCharts::AlignPlotAreas() {
  // Where each plot area would start with the plain margin.
  auto naturalLeft = [](const QChart& chart) {
    return chart.plotArea().left() - (chart.margins().left() - kChartMargin);
  };
  const qreal densityLeft = naturalLeft(*density_);
  const qreal shareLeft = naturalLeft(*share_);
  const qreal commonLeft = std::max(densityLeft, shareLeft);
  for (auto [chart, left] : {std::pair{density_, densityLeft}, std::pair{share_, shareLeft}}) {
    QMargins margins = chart->margins();
    margins.setLeft(kChartMargin + static_cast<int>(std::lround(commonLeft - left)));
    chart->setMargins(margins);
  }
}

void DistributionCharts::Show(const AngularDistribution& distribution, double formThetaDegrees,
                              const std::vector<DistributionRow>& rows) {
  if (rows.empty()) {
    Clear();
    return;
  }
  QList<QPointF> moliere, gaussian, singleScattering, share;
  double smallest = 1;
  for (const DistributionRow& row : rows) {
    moliere << QPointF(row.thetaDegrees, row.relativeDensity);
    gaussian << QPointF(row.thetaDegrees, row.gaussianRelative);
    singleScattering << QPointF(row.thetaDegrees, row.singleScatteringRelative);
    share << QPointF(row.thetaDegrees, row.fractionWithin);
    if (row.relativeDensity > 0) smallest = std::min(smallest, row.relativeDensity);
  }
  const double thetaEnd = rows.back().thetaDegrees;
  // Whole decades, down to the decade below the curve's smallest value.
  const double bottom = std::pow(10.0, std::floor(std::log10(smallest)));

  // Round tick values; the axis may reach a little beyond the table's end.
  densityThetaAxis_->setRange(0, thetaEnd);
  densityThetaAxis_->applyNiceNumbers();
  shareThetaAxis_->setRange(0, densityThetaAxis_->max());
  shareThetaAxis_->setTickCount(densityThetaAxis_->tickCount());
  densityAxis_->setRange(bottom, kDensityAxisTop);

  moliere_->replace(moliere);
  gaussian_->replace(VisibleOnLogAxis(gaussian, bottom, kDensityAxisTop));
  singleScattering_->replace(VisibleOnLogAxis(singleScattering, bottom, kDensityAxisTop));
  shareWithin_->replace(share);

  const double oneOverEDegrees = distribution.OneOverEAngle() * kDegreesPerRadian;
  formThetaMarker_->replace(VerticalLine(formThetaDegrees, bottom, kDensityAxisTop));
  oneOverEMarker_->replace(VerticalLine(oneOverEDegrees, bottom, kDensityAxisTop));
  shareFormThetaMarker_->replace(VerticalLine(formThetaDegrees, 0, 1));
  shareOneOverEMarker_->replace(VerticalLine(oneOverEDegrees, 0, 1));
  for (QLegendMarker* marker : density_->legend()->markers())
    marker->setVisible(marker->series() != densityCursor_);
}

void DistributionCharts::Clear() {
  for (QChart* chart : {density_, share_})
    for (QAbstractSeries* series : chart->series()) static_cast<QLineSeries*>(series)->clear();
  densityThetaAxis_->setRange(0, 1);
  shareThetaAxis_->setRange(0, 1);
  densityAxis_->setRange(1e-4, kDensityAxisTop);
  for (QLegendMarker* marker : density_->legend()->markers()) marker->setVisible(false);
}

void DistributionCharts::MarkCursor(std::optional<double> thetaDegrees) {
  if (!thetaDegrees || moliere_->count() == 0) {
    densityCursor_->clear();
    shareCursor_->clear();
    return;
  }
  densityCursor_->replace(VerticalLine(*thetaDegrees, densityAxis_->min(), densityAxis_->max()));
  shareCursor_->replace(VerticalLine(*thetaDegrees, 0, 1));
}

std::optional<double> DistributionCharts::ThetaDegreesAt(const QChartView& view,
                                                         QPoint position) const {
  QChart* chart = view.chart();
  QLineSeries* curve = chart == density_ ? moliere_ : shareWithin_;
  if (curve->count() == 0) return std::nullopt;
  const QPointF inChart = chart->mapFromScene(view.mapToScene(position));
  if (!chart->plotArea().contains(inChart)) return std::nullopt;
  return std::max(0.0, chart->mapToValue(inChart, curve).x());
}

}  // namespace veltrano
