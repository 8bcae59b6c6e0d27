#include "window/form_boxes.h"

#include <QLineEdit>
#include <QString>

#include "window/earlier_results.h"
#include "window/message_box.h"
#include "window/tform1.h"

namespace veltrano {

FormBoxes::FormBoxes(TForm1& form)
    : form_(form),
      edits_{form.Edit1, form.Edit2,  form.Edit3,  form.Edit4,  form.Edit5,
             form.Edit6, form.Edit7,  form.Edit8,  form.Edit9,  form.Edit10,
             form.Edit11, form.Edit12, form.Edit13, form.Edit14} {}

std::string FormBoxes::InputText(int box) const {
  return edits_.at(box - 1)->text().toStdString();
}

void FormBoxes::SetResultText(int box, std::string_view text) {
  QLineEdit* edit = edits_.at(box - 1);
  edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  edit->setCursorPosition(0);  // a long number shows its leading digits
  ShowAsCurrentResult(*edit);
}

void FormBoxes::ShowResultsAsEarlier() {
  for (int box = kFirstResultBox; box <= kLastResultBox; ++box)
    ShowAsEarlierResult(*edits_.at(box - 1));
}

void FormBoxes::ShowMessage(std::string_view text) {
  ShowMessageBox(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), &form_);
}

}  // namespace veltrano
