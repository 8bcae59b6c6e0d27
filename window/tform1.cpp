#include "window/tform1.h"

#include <QApplication>
#include <QEvent>

#include "scattering/chain/calculation.h"
#include "scattering/chain/error_box_text.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/numbers/regional_settings.h"
#include "window/error_box.h"
#include "window/first_line_paste.h"
#include "window/form_boxes.h"
#include "window/label_layout.h"
#include "window/pixel_fonts.h"
#include "window/result_box_text.h"

namespace veltrano {

TForm1::TForm1(QWidget* parent) : QWidget(parent), numberFormat_(ReadRegionalNumberFormat()) {
  // The form's controls inherit its 11-pixel font. Giving that height to the
  // class before the controls exist lets each edit box lay out its text once,
  // in its final font, instead of first loading the typefaces at Qt's
  // default height only to drop them when the pixel heights are applied.
  static const bool classFontSet = [] {
    QFont font = QApplication::font();
    font.setPixelSize(kWindowPixelHeight);
    QApplication::setFont(font, staticMetaObject.className());
    return true;
  }();
  (void)classFontSet;
  {
    // Every typeface the form names is swapped for the installed one as
    // the description sets it, so no control is laid out in a missing one.
    FormFontScope installedTypefaces(*this);
    setupUi(this);
  }
  // The pixel heights, stored beside the fonts, are applied once all are
  // in place, before any label is measured or drawn.
  ApplyFormFonts(*this);
  SettleLabels(*this);

  // A fixed frame with a system menu, minimise and close, never maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // The face of the form is drawn in the colour of button faces.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);

  // A number pasted with the line break after it reads as the number.
  for (Box box : kInputBoxes) PasteFirstLineOnly(*BoxEdit(*this, box));
  // What the calculation writes, and nothing else, stands in a result box.
  for (Box box : kResultBoxes) KeepToWrittenText(*BoxEdit(*this, box));

  // The button is first in the tab order and has the focus at start.
  Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button1Click() {
  FormBoxes boxes(*this);
  boxes.ShowResultsAsEarlier();
  try {
    lastOutcome_ = RunCalculation(boxes, numberFormat_);
  } catch (const Exception& error) {
    lastOutcome_ = CalculationOutcome{};
    lastOutcome_.messages.push_back(ErrorBoxText(error.Message()));
    ShowErrorBox(QString::fromStdString(error.Message()), this);
  }
  lastFoil_.reset();
  lastFoilModel_.reset();
  if (filledFoil_ && InputTexts() == filledTexts_) {
    lastFoil_ = filledFoil_;
    lastFoilModel_ = filledModel_;
  }
  emit Calculated(lastOutcome_.Succeeded());
}

void TForm1::FilledFromFoil(const FoilRequest& foil, std::optional<DistributionSource> model) {
  filledFoil_ = foil;
  filledModel_ = model;
  filledTexts_ = InputTexts();
}

QStringList TForm1::InputTexts() const {
  QStringList texts;
  for (const Box box : kInputBoxes) texts << BoxEdit(*this, box)->text();
  return texts;
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) numberFormat_ = ReadRegionalNumberFormat();
  QWidget::changeEvent(event);
}

}  // namespace veltrano
