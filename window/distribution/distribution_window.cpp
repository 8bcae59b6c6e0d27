#include "window/distribution/distribution_window.h"

#include <QFileDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QStringList>

#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

#include "scattering/form/number_parsing.h"
#include "window/distribution/distribution_export.h"
#include "window/distribution/shown_number.h"

namespace veltrano {

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr int kShownDigits = 6;
// The first size of the window; it may be made as small as its contents allow.
constexpr QSize kFirstSize(1000, 720);

// The cone's half-angle in radians from the field's text and unit; nullopt
// unless it is a number from 0 to 180°.
std::optional<double> HalfAngleRadians(const QString& text, bool inMilliradians,
                                       const NumberFormat& format) {
  const std::optional<long double> value = TryParseNumber(text.toStdString(), format);
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  const double angle = static_cast<double>(*value);
  const double radians = inMilliradians ? angle / 1000 : angle / kDegreesPerRadian;
  if (radians > std::numbers::pi * (1 + 1e-12)) return std::nullopt;
  return std::min(radians, std::numbers::pi);
}

// The WCAG contrast ratio of two colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& colour) {
    auto linear = [](double channel) {
      return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
  };
  const double first = luminance(a) + 0.05;
  const double second = luminance(b) + 0.05;
  return std::max(first, second) / std::min(first, second);
}

// A red that reads on `background` (at least 4.5 : 1), dark on a light
// background and light on a dark one; black or white, whichever reads
// better, where no red does (on a mid grey).
QColor WarningColour(const QColor& background) {
  constexpr double kReadableContrast = 4.5;
  const QColor red =
      background.lightnessF() >= 0.5 ? QColor(0x9b, 0x1c, 0x1c) : QColor(0xff, 0x9e, 0x9e);
  if (ContrastRatio(red, background) >= kReadableContrast) return red;
  const QColor black(Qt::black), white(Qt::white);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

// The PNG, SVG and TSV choices of the file dialog.
struct ExportChoice {
  const char* caption;
  const char* fileName;
  const char* filter;
};
constexpr ExportChoice kExportChoices[] = {
    {"Export PNG", "angular-distribution.png", "PNG image (*.png)"},
    {"Export SVG", "angular-distribution.svg", "SVG drawing (*.svg)"},
    {"Export table (TSV)", "angular-distribution.tsv", "Tab-separated table (*.tsv *.txt)"},
};

// The picture as it goes into a paper: black on white whatever the desktop's
// colours, put back as it was afterwards.
class PrintedLook {
 public:
  explicit PrintedLook(QWidget& picture) : picture_(picture), saved_(picture.palette()) {
    QPalette light = saved_;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      light.setColor(group, QPalette::Window, Qt::white);
      light.setColor(group, QPalette::WindowText, Qt::black);
      light.setColor(group, QPalette::Text, Qt::black);
      light.setColor(group, QPalette::Base, Qt::white);
    }
    picture_.setPalette(light);
  }
  ~PrintedLook() { picture_.setPalette(saved_); }

 private:
  QWidget& picture_;
  QPalette saved_;
};

}  // namespace

DistributionWindow::DistributionWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  ui_.setupUi(this);
  resize(kFirstSize);
  charts_.emplace(*ui_.DensityView, *ui_.ShareView);
  for (QChartView* view : {ui_.DensityView, ui_.ShareView}) {
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
  }
  // The detector's panel waits for the shares on a detector.
  ui_.DetectorGroup->hide();

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  connect(ui_.ConeAngle, &QLineEdit::textChanged, this,
          [this] { Guarded([&] { ShowConeShare(); }); });
  connect(ui_.ConeUnit, &QComboBox::currentIndexChanged, this,
          [this] { Guarded([&] { ShowConeShare(); }); });
  connect(ui_.LowerPlot, &QComboBox::currentIndexChanged, this, [this](int index) {
    Guarded([&] {
      charts_->SetLowerPlot(index == 0 ? LowerPlot::kShareWithin : LowerPlot::kShareBeyond);
    });
  });
  connect(ui_.ExportPng, &QPushButton::clicked, this,
          [this] { Guarded([&] { AskAndExport(ExportKind::kPng); }); });
  connect(ui_.ExportSvg, &QPushButton::clicked, this,
          [this] { Guarded([&] { AskAndExport(ExportKind::kSvg); }); });
  connect(ui_.ExportTsv, &QPushButton::clicked, this,
          [this] { Guarded([&] { AskAndExport(ExportKind::kTsv); }); });

  // The note's colour follows whatever it is drawn on.
  ui_.Note->installEventFilter(this);
  ColourNote();
  Follow(calculations_);
}

template <typename Step>
void DistributionWindow::Guarded(Step step) noexcept {
  try {
    step();
  } catch (const std::exception& failure) {
    ShowFailure(failure.what());
  } catch (...) {
    ShowFailure("an unknown failure");
  }
}

void DistributionWindow::Follow(const FormCalculations& calculations) noexcept {
  Guarded([&] {
    calculations_ = calculations;
    ShowCalculations();
  });
}

void DistributionWindow::ShowFailure(const char* what) noexcept {
  try {
    distribution_.reset();
    charts_->Clear();
    for (QPushButton* button : {ui_.ExportPng, ui_.ExportSvg, ui_.ExportTsv})
      button->setEnabled(false);
    ui_.Summary->clear();
    ui_.Note->setText(QStringLiteral("This window could not show the distribution: %1")
                          .arg(QString::fromLocal8Bit(what)));
    ui_.Note->show();
  } catch (...) {
    // Nothing more can be said.
  }
}

void DistributionWindow::ShowCalculations() {
  distribution_.reset();
  if (const auto& source = calculations_.lastSuccessful) {
    try {
      distribution_.emplace(source->chiC, source->B);
    } catch (const std::invalid_argument&) {
      // Not a distribution (χc or B out of range): shown as none.
    }
  }
  if (distribution_) {
    const double formTheta = calculations_.lastSuccessful->formThetaDegrees;
    DistributionCurves curves;
    curves.xTitle = QStringLiteral("θ (degrees)");
    curves.densityTitle = QStringLiteral("Relative density S(ϑ)/S(0)");
    for (const DistributionRow& row : Tabulate(*distribution_, formTheta)) {
      curves.density << QPointF(row.thetaDegrees, row.relativeDensity);
      curves.gaussian << QPointF(row.thetaDegrees, row.gaussianRelative);
      curves.singleScattering << QPointF(row.thetaDegrees, row.singleScatteringRelative);
      curves.shareWithin << QPointF(row.thetaDegrees, row.fractionWithin);
      curves.shareBeyond << QPointF(row.thetaDegrees, 1 - row.fractionWithin);
    }
    curves.formTheta = formTheta;
    curves.oneOverE = distribution_->OneOverEAngle() * kDegreesPerRadian;
    charts_->Show(curves);
  } else {
    charts_->Clear();
  }
  for (QPushButton* button : {ui_.ExportPng, ui_.ExportSvg, ui_.ExportTsv})
    button->setEnabled(distribution_.has_value());
  ShowSummaryAndNote();
  ShowConeShare();
  ShowReadout(std::nullopt);
}

void DistributionWindow::ShowSummaryAndNote() {
  const NumberFormat& format = calculations_.numberFormat;
  auto shown = [&](double value) { return ShownNumber(value, kShownDigits, format); };

  QStringList note;
  if (distribution_) {
    const DistributionSource& source = *calculations_.lastSuccessful;
    const double oneOverE = distribution_->OneOverEAngle() * kDegreesPerRadian;
    const double percentOff = 100 * (oneOverE / source.formThetaDegrees - 1);
    // The Gaussian core's rms projected angle, θ₀ = θ / √2.
    const double theta0Milliradians =
        source.formThetaDegrees / kDegreesPerRadian / std::numbers::sqrt2 * 1000;
    ui_.Summary->setText(QStringLiteral("χc = %1 rad   B = %2   θ₀ = %3 mrad   form's θ = %4°   "
                                        "exact 1/e angle = %5° (%6%7 %)")
                             .arg(shown(source.chiC), shown(source.B), shown(theta0Milliradians),
                                  shown(source.formThetaDegrees), shown(oneOverE),
                                  percentOff >= 0 ? QStringLiteral("+") : QString(),
                                  ShownNumber(percentOff, 2, format)));
    if (calculations_.latestFailed)
      note << QStringLiteral(
          "The latest calculation in the main window failed: this window "
          "still shows the last successful one.");
    if (!distribution_->Trusted())
      note << QStringLiteral(
                  "B = %1 is below %2: the foil is too thin for Molière's expansion "
                  "to be trusted. The curve is computed all the same, but read it "
                  "as a rough guide, the tail least of all.")
                  .arg(shown(source.B), shown(kMoliereTrustedFromB));
  } else if (calculations_.lastSuccessful) {
    ui_.Summary->setText(QString());
    note << QStringLiteral("χc = %1 rad and B = %2 give no distribution to draw.")
                .arg(shown(calculations_.lastSuccessful->chiC),
                     shown(calculations_.lastSuccessful->B));
  } else {
    ui_.Summary->setText(QString());
    note << (calculations_.latestFailed
                 ? QStringLiteral("The latest calculation in the main window failed and none "
                                  "has succeeded yet: there is no distribution to show.")
                 : QStringLiteral("No calculation yet: press \"calculate\" in the main window. "
                                  "This window follows every calculation there."));
  }
  ui_.Note->setText(note.join(QLatin1Char(' ')));
  ui_.Note->setVisible(!note.isEmpty());
}

void DistributionWindow::ColourNote() {
  const QColor wanted = WarningColour(ui_.Note->palette().color(QPalette::Window));
  if (ui_.Note->palette().color(QPalette::WindowText) == wanted) return;
  QPalette palette = ui_.Note->palette();
  palette.setColor(QPalette::WindowText, wanted);
  ui_.Note->setPalette(palette);
}

void DistributionWindow::ShowConeShare() {
  std::optional<double> halfAngle;
  if (!distribution_) {
    ui_.ConeShare->setText(QString());
  } else if (ui_.ConeAngle->text().trimmed().isEmpty()) {
    ui_.ConeShare->setText(
        QStringLiteral("Type a half-angle to read the share inside and outside the cone."));
  } else {
    halfAngle = HalfAngleRadians(ui_.ConeAngle->text(), ui_.ConeUnit->currentIndex() == 1,
                                 calculations_.numberFormat);
    if (!halfAngle) {
      ui_.ConeShare->setText(
          QStringLiteral("Not a half-angle: type a number from 0 to 180° (%1 mrad).")
              .arg(ShownNumber(std::numbers::pi * 1000, kShownDigits, calculations_.numberFormat)));
    } else {
      const double inside = distribution_->ShareWithin(*halfAngle);
      auto percent = [&](double share) {
        return ShownDigits(100 * share, kShownDigits, calculations_.numberFormat);
      };
      ui_.ConeShare->setText(
          QStringLiteral("inside: %1 %   outside: %2 %").arg(percent(inside), percent(1 - inside)));
    }
  }
  charts_->MarkCone(halfAngle ? std::optional(*halfAngle * kDegreesPerRadian) : std::nullopt);
}

void DistributionWindow::ShowReadout(std::optional<double> thetaDegrees) {
  charts_->MarkCursor(thetaDegrees);
  if (!distribution_) {
    ui_.Readout->setText(QString());
    return;
  }
  if (!thetaDegrees) {
    ui_.Readout->setText(QStringLiteral("Move the mouse over a plot to read the curve."));
    return;
  }
  const double theta = *thetaDegrees / kDegreesPerRadian;
  auto shown = [&](double value) {
    return ShownNumber(value, kShownDigits, calculations_.numberFormat);
  };
  const double within = distribution_->ShareWithin(theta);
  ui_.Readout->setText(
      QStringLiteral("θ = %1°   relative density = %2   share within = %3   beyond = %4")
          .arg(shown(*thetaDegrees), shown(distribution_->RelativeDensity(theta)),
               ShownDigits(within, kShownDigits, calculations_.numberFormat),
               ShownDigits(1 - within, kShownDigits, calculations_.numberFormat)));
}

bool DistributionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_.Note && event->type() == QEvent::PaletteChange) Guarded([&] { ColourNote(); });
  for (QChartView* view : {ui_.DensityView, ui_.ShareView}) {
    if (watched != view->viewport()) continue;
    if (event->type() == QEvent::MouseMove)
      Guarded([&] {
        ShowReadout(charts_->XAt(*view, static_cast<QMouseEvent*>(event)->position().toPoint()));
      });
    else if (event->type() == QEvent::Leave)
      Guarded([&] { ShowReadout(std::nullopt); });
  }
  return QWidget::eventFilter(watched, event);
}

QString DistributionWindow::Caption() const {
  const QStringList& in = calculations_.inputs;
  if (!calculations_.lastSuccessful || in.size() != 6) return QString();
  const NumberFormat& format = calculations_.numberFormat;
  return QStringLiteral(
             "Angular distribution of projectiles of T = %1 MeV, z = %2, a = %3 (× 938.279 MeV) "
             "behind a foil of Z = %4, A = %5, t = %6 mg/cm²: χc = %7 rad, B = %8.")
      .arg(in[0], in[2], in[5], in[1], in[3], in[4],
           ShownNumber(calculations_.lastSuccessful->chiC, kShownDigits, format),
           ShownNumber(calculations_.lastSuccessful->B, kShownDigits, format));
}

void DistributionWindow::AskAndExport(ExportKind kind) {
  if (!distribution_) return;
  const ExportChoice& choice = kExportChoices[static_cast<int>(kind)];
  const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8(choice.caption),
                                                    QString::fromUtf8(choice.fileName),
                                                    QString::fromUtf8(choice.filter));
  if (!path.isEmpty()) ExportTo(kind, path);
}

bool DistributionWindow::ExportTo(ExportKind kind, const QString& path) {
  if (!distribution_) return false;
  QString failure;
  switch (kind) {
    case ExportKind::kPng: {
      PrintedLook look(*ui_.Picture);
      failure = WritePng(*ui_.Picture, Caption(), ui_.PngWidth->value(), ui_.PngResolution->value(),
                         path);
      break;
    }
    case ExportKind::kSvg: {
      PrintedLook look(*ui_.Picture);
      failure = WriteSvg(*ui_.Picture, Caption(), path);
      break;
    }
    case ExportKind::kTsv:
      failure =
          WriteTsv(QStringLiteral("# %1\n").arg(Caption()), *calculations_.lastSuccessful, path);
      break;
  }
  if (failure.isEmpty()) return true;
  QMessageBox::warning(this, windowTitle(),
                       QStringLiteral("Could not write %1:\n%2").arg(path, failure));
  return false;
}

}  // namespace veltrano
