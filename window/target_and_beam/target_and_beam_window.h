// The window "Target and beam": a projectile, its energy, a target and its
// thickness as a physicist names them, read as they are typed into the six
// numbers the form is given, with the target's composition, the density in
// use and, for bad input, what is wrong and where.
//
// It knows nothing of the form: "Fill the form" asks for the filling by a
// signal, sent only when every entry reads.
#pragma once

#include <QWidget>

#include <functional>

#include "scattering/numbers/number_format.h"
#include "ui_target_and_beam_window.h"
#include "window/target_and_beam/stack_reading.h"
#include "window/target_and_beam/target_and_beam_reading.h"

namespace veltrano {

class TargetAndBeamWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by `owner` (may be null) and kept above it;
  // numbers are read and written with the separators `numberFormat` gives
  // at the time, and read again when the locale changes. Esc closes it.
  explicit TargetAndBeamWindow(std::function<NumberFormat()> numberFormat,
                               QWidget* owner = nullptr);

  // What the entries read as now.
  const TargetAndBeamReading& Reading() const { return reading_; }
  // What the layer table reads as now: the window's projectile and energy
  // through its layers.
  const StackReading& Stack() const { return stack_; }

 public slots:
  // Reads the entries again and shows what they give.
  void Read();
  // Reads the layer table again and shows the stack it gives.
  void ReadLayers();

 protected:
  void changeEvent(QEvent* event) override;

 signals:
  // "Fill the form" pressed with every entry read: the six texts are
  // Reading().formInputs. (Return in an entry does not fill: it also picks a
  // completion, and a filling presses "calculate".)
  void FillRequested();
  // The layer table was read again: Stack() is what it gives now.
  void StackChanged();

 private:
  void RequestFill();
  void ShowComposition();
  void ShowFormInputs();
  void ShowFaults();
  void ShowEnergyLoss();
  // The form's θ, the Molière–Bethe model's and Highland's widths, each
  // with what it measures, and the model's notes.
  void ShowWidths();
  // The layer table: a layer after the selected one (the entries' target and
  // thickness in it), the selected one removed or moved by `offset` rows.
  void AddLayer();
  void RemoveLayer();
  void MoveLayer(int offset);
  void ShowStack();
  // Grows the window until its content needs no scroll bar, within the
  // desktop.
  void GrowToContent();
  // Makes the scroll area at least as wide as its content asks.
  void KeepContentWidth();

  Ui::TargetAndBeamWindow ui_;
  std::function<NumberFormat()> numberFormat_;
  TargetAndBeamReading reading_;
  StackReading stack_;
};

}  // namespace veltrano
