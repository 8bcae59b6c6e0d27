// What the calculation itself answers for six texts, as the reference the
// window's boxes are compared with, and readers of the window's boxes.
#pragma once

#include <QLineEdit>
#include <QStringList>

#include <string>
#include <string_view>

#include "scattering/chain/calculation.h"
#include "window/form_boxes.h"
#include "window/tform1.h"

namespace veltrano {

// Runs straight against the calculation: the results and messages it gives.
class CoreReference final : public CalculationWindow {
 public:
  explicit CoreReference(QStringList inputs) : inputs_(std::move(inputs)) {}
  std::string InputText(Box box) const override {
    return inputs_.at(static_cast<qsizetype>(InputIndex(box))).toStdString();
  }
  void SetResultText(Box box, std::string_view text) override {
    results[static_cast<qsizetype>(ResultIndex(box))] =
        QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
  void ShowMessage(std::string_view text) override {
    messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
  }

  QStringList results = QStringList(kResultBoxes.size());
  QStringList messages;

 private:
  QStringList inputs_;
};

// The texts of the given boxes of the window, in the order given.
template <typename Boxes>
QStringList BoxTexts(const TForm1& form, const Boxes& boxes) {
  QStringList texts;
  for (const Box box : boxes) texts << BoxEdit(form, box)->text();
  return texts;
}

inline QStringList InputTexts(const TForm1& form) { return BoxTexts(form, kInputBoxes); }
inline QStringList ResultTexts(const TForm1& form) { return BoxTexts(form, kResultBoxes); }

}  // namespace veltrano
