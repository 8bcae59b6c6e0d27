// The window "Angular distribution" as the main window sees it.
//
// The window lives in a plugin (it needs Qt Charts and Qt Svg, which the main
// window never loads before it is first opened). The plugin's root object
// implements DistributionWindowFactory; the main window hands each window it
// makes the state of its calculations, whole, after every press.
#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <array>
#include <optional>

#include "scattering/distribution/distribution_source.h"
#include "distribution_interface_id.h"  // made by the build, with its version
#include "scattering/numbers/number_format.h"

class QWidget;

namespace veltrano {

// The stack of layers last computed in "Target and beam": the Molière–Bethe
// model on the stack as one path, and the Fermi–Eyges moments at the back of
// its last layer for the spot on a detector behind it.
struct StackSource {
  DistributionSource source;  // χc, B, and the form's θ on the layers' mixture
  // A₀ (rad²), A₁ (rad m), A₂ (m²) at the back of the stack, where every
  // layer's thickness is known as a length.
  std::optional<std::array<double, 3>> moments;
  QString inWords;  // "15.7 MeV e- through 4 layers (Ti-6Al-4V, air 1 atm, Au, Mylar)"
};

// What the main window's presses of "calculate" have given so far.
struct FormCalculations {
  // χc, B and θ of the latest press that wrote all eight boxes, if any.
  std::optional<DistributionSource> lastSuccessful;
  // The six input texts T, Z, z, A, t, a of that press, as typed.
  QStringList inputs;
  // The latest press failed: lastSuccessful, if any, is from an earlier one.
  bool latestFailed = false;
  // The separators the main window reads and writes numbers with.
  NumberFormat numberFormat;
  // The foil's geometric thickness (metres), where that press calculated the
  // six texts the window "Target and beam" last filled in and the target's
  // density was known there; otherwise none, and the displacement inside the
  // foil is only said to be neglected.
  std::optional<double> foilThicknessMetres;
  // The Molière–Bethe model's χc and B (Coulomb-corrected screening, Fano's
  // electrons, the beam slowing down through the foil), with the form's θ,
  // for the same foil, where "Target and beam" filled the six texts of that
  // press and the model gives a width; otherwise none.
  std::optional<DistributionSource> model = std::nullopt;
  // That foil in a physicist's words ("50 MeV protons through 12 µm Mylar
  // (1.68 mg/cm²)"), for the figures' captions; empty where the press is
  // known only by its six texts.
  QString foilInWords = QString();
  // The stack of layers "Target and beam" shows, where it computes one with
  // a width; it does not depend on the presses.
  std::optional<StackSource> stack = std::nullopt;
};

class DistributionView {
 public:
  virtual ~DistributionView() = default;
  // The top-level window, captioned "Angular distribution".
  virtual QWidget* Window() noexcept = 0;
  // Shows the distribution of `calculations.lastSuccessful`, and says so
  // plainly when the latest press failed or when there is none yet.
  // Whatever goes wrong inside is said in the window.
  virtual void Follow(const FormCalculations& calculations) noexcept = 0;
};

class DistributionWindowFactory {
 public:
  virtual ~DistributionWindowFactory() = default;
  // A new, hidden window, a child window of `owner` (the main window), which
  // owns it: it is deleted with its owner, never on closing, so it opens
  // again as it was. Null, with the reason in `error`, when it cannot be made.
  virtual DistributionView* CreateView(QWidget* owner, QString& error) noexcept = 0;
};

}  // namespace veltrano

Q_DECLARE_INTERFACE(veltrano::DistributionWindowFactory, VELTRANO_DISTRIBUTION_WINDOW_FACTORY_IID)
