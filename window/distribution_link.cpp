#include "window/distribution_link.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <memory>
#include <optional>

#include "scattering/distribution/distribution_source.h"
#include "window/expected_frame.h"
#include "window/form_boxes.h"
#include "window/form_context_menu.h"
#include "window/tform1.h"
#include "window/window_placement.h"

namespace veltrano {

namespace {

const QKeySequence kOpenKey(Qt::CTRL | Qt::Key_D);

// First placed to the right of the form, or else to its left, top edges
// level, and kept on the form's screen.
void PlaceBesideForm(QWidget& window, const TForm1& form) {
  const QRect screen = ScreenOf(&form)->availableGeometry();
  const QRect formFrame = form.frameGeometry();
  constexpr int kGap = 8;
  const QSize size = window.size().boundedTo(screen.size() * 9 / 10);
  window.resize(size);
  // The window is placed by its outer edge, with the frame the window
  // manager says it will draw (none where nobody draws one).
  const QSize outer = size.grownBy(ExpectedFrameMargins(window));
  int left = formFrame.right() + kGap;
  if (left + outer.width() > screen.right()) {
    const int leftOfForm = formFrame.left() - kGap - outer.width();
    left = leftOfForm >= screen.left() ? leftOfForm : screen.right() - outer.width() - kGap;
  }
  const int top = std::clamp(formFrame.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - outer.height()));
  window.move(std::max(left, screen.left()), top);
}

}  // namespace

DistributionLink::DistributionLink(TForm1& form, QString pluginFolder)
    : QObject(&form), form_(form), pluginFolder_(std::move(pluginFolder)) {
  calculations_.numberFormat = form.CurrentNumberFormat();

  auto* shortcut = new QShortcut(kOpenKey, &form);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, &DistributionLink::Open);

  form.Edit14->setToolTip(
      form.Edit14->toolTip() +
      QStringLiteral("\nThe whole curve: right-click here for \"%1\", or press %2")
          .arg(QString::fromUtf16(kOpenDistributionText),
               kOpenKey.toString(QKeySequence::NativeText)));
  FormContextMenu::Of(form).AddEntry(QString::fromUtf16(kOpenDistributionText), kOpenKey,
                                     [this] { Open(); });

  connect(&form, &TForm1::Calculated, this, &DistributionLink::TakeCalculation);
}

QWidget* DistributionLink::Open() {
  if (window_ == nullptr) {
    QString error;
    view_ = nullptr;
    if (factory_ == nullptr) factory_ = LoadDistributionPlugin(pluginFolder_, error);
    if (factory_ != nullptr) view_ = factory_->CreateView(&form_, error);
    if (view_ == nullptr) {
      QMessageBox::warning(&form_, form_.windowTitle(),
                           QStringLiteral("The window \"Angular distribution\" could not be "
                                          "opened. The main window works as before.\n\n%1")
                               .arg(error));
      return nullptr;
    }
    window_ = view_->Window();
    view_->Follow(calculations_);
    PlaceBesideForm(*window_, form_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
}

void DistributionLink::TakeFilledFoil(const QStringList& inputs,
                                      std::optional<double> thicknessMetres) {
  filledInputs_ = inputs;
  filledThicknessMetres_ = thicknessMetres;
}

void DistributionLink::TakeCalculation() {
  calculations_.numberFormat = form_.CurrentNumberFormat();
  std::string failure;
  const std::optional<DistributionSource> source =
      DistributionSourceOf(form_.LastOutcome(), failure);
  calculations_.latestFailed = !source;
  if (source) {
    calculations_.lastSuccessful = source;
    calculations_.inputs.clear();
    for (const Box box : kInputBoxes) calculations_.inputs << BoxEdit(form_, box)->text();
    calculations_.foilThicknessMetres =
        calculations_.inputs == filledInputs_ ? filledThicknessMetres_ : std::nullopt;
  }
  if (window_ != nullptr) view_->Follow(calculations_);
}

}  // namespace veltrano
