#include "window/target_and_beam/target_and_beam_link.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <numbers>

#include "window/distribution_link.h"
#include "window/form_boxes.h"
#include "window/form_context_menu.h"
#include "window/tform1.h"
#include "window/window_placement.h"

namespace veltrano {

namespace {

const QKeySequence kOpenKey(Qt::CTRL | Qt::Key_T);

}  // namespace

TargetAndBeamLink::TargetAndBeamLink(TForm1& form)
    : QObject(&form),
      form_(form),
      zToolTip_(form.Edit2->toolTip()),
      aToolTip_(form.Edit4->toolTip()) {
  auto* shortcut = new QShortcut(kOpenKey, &form);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, &TargetAndBeamLink::Open);
  FormContextMenu::Of(form).AddEntry(QString::fromUtf16(kOpenTargetAndBeamText), kOpenKey,
                                     [this] { Open(); });

  // Typed over, the boxes no longer hold the compound's values. (A write by
  // the program, as the filling's own, is no edit.)
  connect(form.Edit2, &QLineEdit::textEdited, this, &TargetAndBeamLink::RestoreTooltips);
  connect(form.Edit4, &QLineEdit::textEdited, this, &TargetAndBeamLink::RestoreTooltips);
}

TargetAndBeamWindow* TargetAndBeamLink::Open() {
  if (window_ == nullptr) {
    window_ = new TargetAndBeamWindow([this] { return form_.CurrentNumberFormat(); }, &form_);
    connect(window_, &TargetAndBeamWindow::FillRequested, this, &TargetAndBeamLink::FillForm);
    connect(window_, &TargetAndBeamWindow::StackChanged, this, &TargetAndBeamLink::PassStack);
    // First shown to the left of the form, or else to its right: the window
    // "Angular distribution" takes the right first.
    ShowBeside(*window_, form_, Side::kLeft);
  }
  window_->Read();  // in the form's number format of now
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
}

void TargetAndBeamLink::FillForm() {
  const TargetAndBeamReading& reading = window_->Reading();
  if (!reading.formInputs || !reading.faults.empty()) return;
  for (size_t i = 0; i < kInputBoxes.size(); ++i) {
    QLineEdit* box = BoxEdit(form_, kInputBoxes[i]);
    box->setText(QString::fromStdString((*reading.formInputs)[i]));
    box->setCursorPosition(0);
  }
  // The Molière–Bethe model's χc and B for the foil, where it gives a width.
  std::optional<DistributionSource> model;
  if (reading.scattering && reading.scattering->model.B && reading.scattering->model.theta1e)
    model = DistributionSource{reading.scattering->model.chiC, *reading.scattering->model.B,
                               reading.scattering->formThetaDegrees.value_or(0)};
  form_.FilledFromFoil(*reading.request, model);
  if (reading.Compound())
    ShowEffectiveValuesInTooltips(QString::fromStdString(reading.target->text));
  else
    RestoreTooltips();
  form_.Button1->click();
}

void TargetAndBeamLink::ShowEffectiveValuesInTooltips(const QString& target) {
  const QString note = QStringLiteral(
      "\nNow the effective %1 of the compound \"%2\" by Bethe's rule, filled in from the "
      "window \"Target and beam\": the element that scatters as the compound does, not an "
      "atom of it");
  form_.Edit2->setToolTip(zToolTip_ + note.arg(QStringLiteral("Z"), target));
  form_.Edit4->setToolTip(aToolTip_ + note.arg(QStringLiteral("A"), target));
}

void TargetAndBeamLink::RestoreTooltips() {
  form_.Edit2->setToolTip(zToolTip_);
  form_.Edit4->setToolTip(aToolTip_);
}

void TargetAndBeamLink::PassStack() {
  auto* distribution = form_.findChild<DistributionLink*>();
  if (distribution == nullptr || window_ == nullptr) return;
  const StackReading& reading = window_->Stack();
  std::optional<StackSource> stack;
  if (reading.result && reading.result->scattering && reading.result->scattering->B &&
      reading.result->scattering->theta1e && reading.request) {
    const moliere_bethe::ScatteringResult& model = *reading.result->scattering;
    // Where the form's θ on the layers' mixture is not known, the model's
    // own 1/e angle stands beside it.
    const double formTheta =
        reading.result->formThetaDegrees.value_or(*model.theta1e * 180 / std::numbers::pi);
    stack = StackSource{{model.chiC, *model.B, formTheta}, std::nullopt, QString()};
    if (const auto& back = reading.result->momentsAtBack)
      stack->moments = std::array<double, 3>{back->a0, back->a1, back->a2};
    QStringList targets;
    for (const stack::Layer& layer : reading.request->layers)
      targets << QString::fromStdString(layer.target.text);
    stack->inWords =
        QStringLiteral("%1 MeV %2 through %3 layers (%4)")
            .arg(reading.request->kineticEnergyMeV)
            .arg(window_->Reading().beam ? QString::fromStdString(window_->Reading().beam->name)
                                         : QString())
            .arg(reading.request->layers.size())
            .arg(targets.join(QStringLiteral(", ")));
  }
  distribution->TakeStack(std::move(stack));
}

}  // namespace veltrano
