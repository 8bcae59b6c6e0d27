// The two plots of the window "Angular distribution", drawn with Qt Charts.
//
// The upper plot is a density relative to its value on the axis, on a
// logarithmic scale: the distribution itself as a solid line, Molière's
// expansion dashed where it is positive, the Gaussian of the same 1/e width
// and the single-scattering tail, and markers at the form's θ and at the
// curve's exact 1/e angle. The lower plot is the share of particles within
// the angle (linear, from the share that passes unscattered), or the share
// beyond it on a logarithmic scale. Both share one x axis, whose ticks depend
// on the data alone. The cone's half-angle and the detector's edges are drawn
// on both; a thin line follows the mouse.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class QChart;
class QChartView;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QLogValueAxis;
class QPalette;
class QValueAxis;

namespace veltrano {

// What the plots show, all against one x (an angle in degrees, or a
// position); the densities relative to their value at x = 0.
struct DistributionCurves {
  QString xTitle;                   // "θ (degrees)"
  QString densityTitle;             // the upper plot's title
  QList<QPointF> density;           // the distribution, > 0
  QList<QPointF> moliere;           // Molière's expansion, of any sign
  QList<QPointF> gaussian;          // empty where it has no meaning
  QList<QPointF> singleScattering;  // empty where it has no meaning
  QList<QPointF> shareWithin;       // rises from the unscattered share to 1
  QList<QPointF> shareBeyond;       // 1 − shareWithin, computed as such
  std::optional<double> formTheta;  // markers, in x
  std::optional<double> oneOverE;
};

enum class LowerPlot { kShareWithin, kShareBeyond };

class DistributionCharts {
 public:
  // Draws into the chart of each view.
  DistributionCharts(QChartView& upperView, QChartView& lowerView);

  void Show(const DistributionCurves& curves);
  // Empty plots, their legends as with curves.
  void Clear();
  void SetLowerPlot(LowerPlot plot);

  // Vertical lines across both plots: the cone's half-angle, and the
  // detector's edges; none when empty.
  void MarkCone(std::optional<double> x);
  void MarkAperture(const std::vector<double>& edges);
  // A thin line across both plots at x; none for nullopt.
  void MarkCursor(std::optional<double> x);

  // The x under `position` (in the view's own coordinates) when it lies
  // inside the plot area of `view`, one of the two views.
  std::optional<double> XAt(const QChartView& view, QPoint position) const;

  // Background, texts, axes and grid in the colours of `palette` (the
  // desktop's on screen; black on white for a picture).
  void FollowPalette(const QPalette& palette);

  // Lays both charts out now rather than at the next turn of the event
  // loop, their plot areas aligned: before they are drawn into a picture.
  void Settle();

  // The series of the lower plot that shows now.
  const QLineSeries& LowerCurve() const;

 private:
  // Round ticks on both x axes for the data and the chart's width.
  void SetXTicks();
  // Widens the side margins of the charts so that both plot areas start
  // and end at the same x.
  void AlignPlotAreas();
  void PlaceCursor();
  void ShowLegendOfDrawnLines();
  void RedrawVerticalMarks();
  // Names the cone's and the detector's lines beside them in the upper plot.
  void LabelVerticalMarks();
  void PlaceMarkLabels();

  QChart* upper_;  // both owned by their views
  QChart* lower_;
  QValueAxis* upperX_;
  QLogValueAxis* upperY_;
  QValueAxis* lowerX_;
  QValueAxis* withinY_;
  QLogValueAxis* beyondY_;
  QLineSeries* density_;
  std::vector<QLineSeries*> moliere_;  // one series a positive stretch
  QLineSeries* gaussian_;
  QLineSeries* singleScattering_;
  QLineSeries* formTheta_;
  QLineSeries* oneOverE_;
  QLineSeries* cone_;
  QLineSeries* aperture_;
  QLineSeries* shareWithin_;
  QLineSeries* shareBeyond_;
  QLineSeries* lowerFormTheta_;
  QLineSeries* lowerOneOverE_;
  QLineSeries* lowerCone_;
  QLineSeries* lowerAperture_;
  QGraphicsLineItem* upperCursor_;
  QGraphicsLineItem* lowerCursor_;
  std::vector<QGraphicsSimpleTextItem*> markLabels_;  // owned by upper_
  std::optional<double> cursor_;
  std::optional<double> coneX_;
  std::vector<double> apertureEdges_;
  std::optional<double> formThetaX_;
  std::optional<double> oneOverEX_;
  LowerPlot lowerPlot_ = LowerPlot::kShareWithin;
  double xEnd_ = 1;
  int xIntervals_ = 0;  // as last set; 0 for none yet
};

}  // namespace veltrano
