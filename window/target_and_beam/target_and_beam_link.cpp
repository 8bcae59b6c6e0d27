#include "window/target_and_beam/target_and_beam_link.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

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

}  // namespace veltrano
