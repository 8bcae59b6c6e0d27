// The main window: six input boxes, the "calculate" button and eight
// read-only result boxes, created from main_window.ui.
//
// The controls are the fields that the form description declares (Button1,
// Label1 ... Label24, Edit1 ... Edit14); the description binds the button's
// clicked() to the slot Button1Click by name.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

#include "scattering/chain/calculation.h"
#include "scattering/distribution/distribution_source.h"
#include "scattering/foil/foil_request.h"
#include "scattering/numbers/number_format.h"
#include "ui_main_window.h"

namespace veltrano {

class TForm1 : public QWidget, public Ui::Form1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

 public slots:
  // One press of "calculate": runs the calculation on the six input texts.
  // A text that is not a number is shown in the error box; the window goes
  // on afterwards.
  void Button1Click();

 public:
  // The separators the calculation reads and writes numbers with.
  const NumberFormat& CurrentNumberFormat() const { return numberFormat_; }
  // What the latest press gave (empty before the first): its texts, values
  // and messages; a text that is not a number leaves no values and the error
  // box's text as the one message.
  const CalculationOutcome& LastOutcome() const { return lastOutcome_; }

  // The six input boxes now hold the texts of `foil` (filled in from the
  // window "Target and beam").
  // `model`: the Molière–Bethe model's χc and B for the foil, where known.
  void FilledFromFoil(const FoilRequest& foil,
                      std::optional<DistributionSource> model = std::nullopt);
  // The foil the latest press computed: the one the boxes were last filled
  // from, when all six texts are still as filled; otherwise none (the
  // numbers were typed, or changed since).
  const std::optional<FoilRequest>& LastFoil() const { return lastFoil_; }
  // With LastFoil, the model's χc and B the boxes were filled with.
  const std::optional<DistributionSource>& LastFoilModel() const { return lastFoilModel_; }

 signals:
  // After every press, once its boxes are written and its message or error
  // box is closed: `succeeded` when all eight results were written.
  void Calculated(bool succeeded);

 protected:
  // Re-reads the number separators whenever the locale changes, so a new
  // setting applies from the next calculation.
  // Qt passes the application's LocaleChange on to every window.
  void changeEvent(QEvent* event) override;

 private:
  // The six input boxes' texts, T first.
  QStringList InputTexts() const;

  NumberFormat numberFormat_;
  CalculationOutcome lastOutcome_;
  std::optional<FoilRequest> filledFoil_;
  QStringList filledTexts_;
  std::optional<FoilRequest> lastFoil_;
  std::optional<DistributionSource> filledModel_;
  std::optional<DistributionSource> lastFoilModel_;
};

}  // namespace veltrano
