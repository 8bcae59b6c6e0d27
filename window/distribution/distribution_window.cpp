#include "window/distribution/distribution_window.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStringList>

#include <cmath>
#include <stdexcept>

#include "scattering/form/number_parsing.h"
#include "window/distribution/distribution_export.h"
#include "window/distribution/shown_number.h"

namespace veltrano {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kShownDigits = 6;

// The cone's half-angle in radians from the field's text and unit; nullopt
// unless it is a number ≥ 0.
std::optional<double> HalfAngleRadians(const QString& text, bool inMilliradians,
                                       const NumberFormat& format) {
  const std::optional<long double> value = TryParseNumber(text.toStdString(), format);
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  const double angle = static_cast<double>(*value);
  return inMilliradians ? angle / 1000 : angle / kDegreesPerRadian;
}

}  // namespace

DistributionWindow::DistributionWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  ui_.setupUi(this);
  charts_.emplace(*ui_.DensityView, *ui_.ShareView);
  for (QChartView* view : {ui_.DensityView, ui_.ShareView}) {
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
  }
  QPalette notePalette = ui_.Note->palette();
  notePalette.setColor(QPalette::WindowText, QColor("#8a1c00"));
  ui_.Note->setPalette(notePalette);

  connect(ui_.ConeAngle, &QLineEdit::textChanged, this, &DistributionWindow::ShowConeShare);
  connect(ui_.ConeUnit, &QComboBox::currentIndexChanged, this, &DistributionWindow::ShowConeShare);
  connect(ui_.ExportPng, &QPushButton::clicked, this, [this] { Export(ExportKind::kPng); });
  connect(ui_.ExportSvg, &QPushButton::clicked, this, [this] { Export(ExportKind::kSvg); });
  connect(ui_.ExportTsv, &QPushButton::clicked, this, [this] { Export(ExportKind::kTsv); });

  Follow(calculations_);
}

void DistributionWindow::Follow(const FormCalculations& calculations) noexcept {
  try {
    calculations_ = calculations;
    ShowCalculations();
  } catch (const std::exception& failure) {
    ShowFailure(failure.what());
  } catch (...) {
    ShowFailure("an unknown failure");
  }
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
    charts_->Show(*distribution_, formTheta, Tabulate(*distribution_, formTheta));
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
    ui_.Summary->setText(
        QStringLiteral("χc = %1 rad   B = %2   form's θ = %3°   exact 1/e angle = %4° (%5%6 %)")
            .arg(shown(source.chiC), shown(source.B), shown(source.formThetaDegrees),
                 shown(oneOverE), percentOff >= 0 ? QStringLiteral("+") : QString(),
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

void DistributionWindow::ShowConeShare() {
  if (!distribution_) {
    ui_.ConeShare->setText(QString());
    return;
  }
  if (ui_.ConeAngle->text().trimmed().isEmpty()) {
    ui_.ConeShare->setText(
        QStringLiteral("Type a half-angle to read the share inside and outside the cone."));
    return;
  }
  const std::optional<double> halfAngle = HalfAngleRadians(
      ui_.ConeAngle->text(), ui_.ConeUnit->currentIndex() == 1, calculations_.numberFormat);
  if (!halfAngle) {
    ui_.ConeShare->setText(QStringLiteral("Not a half-angle: type a number, 0 or more."));
    return;
  }
  const double inside = distribution_->ShareWithin(*halfAngle);
  auto percent = [&](double share) {
    return ShownNumber(100 * share, kShownDigits, calculations_.numberFormat);
  };
  ui_.ConeShare->setText(
      QStringLiteral("inside: %1 %   outside: %2 %").arg(percent(inside), percent(1 - inside)));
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
  ui_.Readout->setText(QStringLiteral("θ = %1°   relative density = %2   share within = %3")
                           .arg(shown(*thetaDegrees), shown(distribution_->RelativeDensity(theta)),
                                shown(distribution_->ShareWithin(theta))));
}

bool DistributionWindow::eventFilter(QObject* watched, QEvent* event) {
  for (QChartView* view : {ui_.DensityView, ui_.ShareView}) {
    if (watched != view->viewport()) continue;
    if (event->type() == QEvent::MouseMove)
      ShowReadout(
          charts_->ThetaDegreesAt(*view, static_cast<QMouseEvent*>(event)->position().toPoint()));
    else if (event->type() == QEvent::Leave)
      ShowReadout(std::nullopt);
  }
  return QWidget::eventFilter(watched, event);
}

void DistributionWindow::Export(ExportKind kind) {
  if (!distribution_) return;
  struct Choice {
    const char* caption;
    const char* fileName;
    const char* filter;
  };
  static constexpr Choice kChoices[] = {
      {"Export PNG", "angular-distribution.png", "PNG image (*.png)"},
      {"Export SVG", "angular-distribution.svg", "SVG drawing (*.svg)"},
      {"Export table (TSV)", "angular-distribution.tsv", "Tab-separated table (*.tsv *.txt)"},
  };
  const Choice& choice = kChoices[static_cast<int>(kind)];
  const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8(choice.caption),
                                                    QString::fromUtf8(choice.fileName),
                                                    QString::fromUtf8(choice.filter));
  if (path.isEmpty()) return;
  bool written = false;
  switch (kind) {
    case ExportKind::kPng:
      written = WritePng(*ui_.Picture, path);
      break;
    case ExportKind::kSvg:
      written = WriteSvg(*ui_.Picture, windowTitle(), path);
      break;
    case ExportKind::kTsv:
      written = WriteTsv(*calculations_.lastSuccessful, path);
      break;
  }
  if (!written)
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Could not write %1.").arg(path));
}

}  // namespace veltrano
