#include "window/form_boxes.h"

#include <QLineEdit>
#include <QString>

#include "window/earlier_results.h"
#include "window/form_controls.h"
#include "window/message_box.h"
#include "window/result_box_text.h"
#include "window/tform1.h"

namespace veltrano {

QLineEdit* BoxEdit(const TForm1& form, Box box) { return form.*ControlOf(box).edit; }

FormBoxes::FormBoxes(TForm1& form) : form_(form) {}

std::string FormBoxes::InputText(Box box) const {
  return BoxEdit(form_, box)->text().toStdString();
}

void FormBoxes::SetResultText(Box box, std::string_view text) {
  QLineEdit* edit = BoxEdit(form_, box);
  WriteResultText(*edit, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  ShowAsCurrentResult(*edit);
}

void FormBoxes::ShowResultsAsEarlier() {
  for (Box box : kResultBoxes) ShowAsEarlierResult(*BoxEdit(form_, box));
}

void FormBoxes::ShowMessage(std::string_view text) {
  ShowMessageBox(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), &form_);
}

}  // namespace veltrano
