// What the calculation itself answers for six texts, as the reference the
// window's boxes are compared with, and readers of the window's boxes.
#pragma once

#include <QLineEdit>
#include <QStringList>

#include <string>
#include <string_view>

#include "scattering/calculation.h"
#include "window/tform1.h"

namespace veltrano {

// Runs straight against the calculation: the results and messages it gives.
class CoreReference final : public CalculationWindow {
 public:
  explicit CoreReference(QStringList inputs) : inputs_(std::move(inputs)) {}
  std::string InputText(int box) const override { return inputs_.at(box - 1).toStdString(); }
  void SetResultText(int box, std::string_view text) override {
    results[box - kFirstResultBox] = QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
  void ShowMessage(std::string_view text) override {
    messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
  }

  QStringList results = QStringList(8);
  QStringList messages;

 private:
  QStringList inputs_;
};

inline QStringList InputTexts(const TForm1& form) {
  QStringList texts;
  for (const QLineEdit* edit :
       {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6})
    texts << edit->text();
  return texts;
}

inline QStringList ResultTexts(const TForm1& form) {
  QStringList texts;
  for (const QLineEdit* edit : {form.Edit7, form.Edit8, form.Edit9, form.Edit10, form.Edit11,
                                form.Edit12, form.Edit13, form.Edit14})
    texts << edit->text();
  return texts;
}

}  // namespace veltrano
