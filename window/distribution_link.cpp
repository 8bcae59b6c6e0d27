#include "window/distribution_link.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>

#include <memory>
#include <optional>

#include "scattering/distribution/distribution_source.h"
#include "scattering/foil/foil_in_words.h"
#include "window/form_boxes.h"
#include "window/form_context_menu.h"
#include "window/tform1.h"
#include "window/window_placement.h"

namespace veltrano {

namespace {

const QKeySequence kOpenKey(Qt::CTRL | Qt::Key_D);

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
    // First shown to the right of the form, or else to its left.
    ShowBeside(*window_, form_, Side::kRight);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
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
    const std::optional<FoilRequest>& foil = form_.LastFoil();
    calculations_.foilThicknessMetres = foil ? foil->geometricMetres : std::nullopt;
    calculations_.model = foil ? form_.LastFoilModel() : std::nullopt;
    calculations_.foilInWords = foil ? QString::fromStdString(FoilInWords(*foil)) : QString();
  }
  if (window_ != nullptr) view_->Follow(calculations_);
}

void DistributionLink::TakeStack(std::optional<StackSource> stack) {
  calculations_.stack = std::move(stack);
  if (window_ != nullptr) view_->Follow(calculations_);
}

}  // namespace veltrano
