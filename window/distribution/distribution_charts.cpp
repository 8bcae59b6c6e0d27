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


namespace veltrano {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// The density axis reaches a little above the curve's top, S(0)/S(0) = 1.
constexpr double kDensityAxisTop = 2;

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

QChart* NewChart(QChartView& view, const QString& title) {
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setMargins(QMargins(4, 4, 4, 4));
  view.setChart(chart);  // the view owns it from here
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
  density_ = NewChart(densityView, QStringLiteral("Relative density"));
  share_ = NewChart(shareView, QStringLiteral("Share of particles scattered by less than θ"));

  const QPen markerPen = Pen("#6b6b6b", 1.2, Qt::DotLine);
  const QPen oneOverEPen = Pen("#9c27b0", 1.2, Qt::DotLine);

  moliere_ = AddSeries(*density_, QStringLiteral("Molière"), Pen("#1f4e9c", 2.2, Qt::SolidLine));
  gaussian_ = AddSeries(*density_, QStringLiteral("Gaussian"),
                        Pen("#e07b00", 1.6, Qt::DashLine));
  singleScattering_ = AddSeries(*density_, QStringLiteral("single scattering"),
                                Pen("#2e8b57", 1.6, Qt::DashLine));
  formThetaMarker_ = AddSeries(*density_, QStringLiteral("form's θ"), markerPen);
  oneOverEMarker_ = AddSeries(*density_, QStringLiteral("exact 1/e angle"), oneOverEPen);

  shareWithin_ = AddSeries(*share_, QStringLiteral("share within θ"), Pen("#1f4e9c", 2.2, Qt::SolidLine));
  shareFormThetaMarker_ = AddSeries(*share_, QString(), markerPen);
  shareOneOverEMarker_ = AddSeries(*share_, QString(), oneOverEPen);
  share_->legend()->hide();

  densityThetaAxis_ = new QValueAxis;
  densityThetaAxis_->setTitleText(QStringLiteral("θ (degrees)"));
  densityThetaAxis_->setLabelFormat(QStringLiteral("%.3g"));
  densityAxis_ = new QLogValueAxis;
  densityAxis_->setBase(10);
  densityAxis_->setTitleText(QStringLiteral("relative density S(ϑ)/S(0)"));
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
  for (QAbstractSeries* series : share_->series())
    Attach(series, shareThetaAxis_, shareAxis_);

  Clear();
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
  for (QLegendMarker* marker : density_->legend()->markers()) marker->setVisible(true);
}

void DistributionCharts::Clear() {
  for (QChart* chart : {density_, share_})
    for (QAbstractSeries* series : chart->series()) static_cast<QLineSeries*>(series)->clear();
  densityThetaAxis_->setRange(0, 1);
  shareThetaAxis_->setRange(0, 1);
  densityAxis_->setRange(1e-4, kDensityAxisTop);
  for (QLegendMarker* marker : density_->legend()->markers()) marker->setVisible(false);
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
