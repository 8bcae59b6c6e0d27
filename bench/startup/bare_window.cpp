// The floor for the start-up benchmark: a bare Qt Widgets window with the
// same 39 controls at the same places, built in code, with no form
// description, no typeface set-up and no calculation behind it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

enum Kind { kLabel, kEdit, kButton };

struct Control {
  Kind kind;
  int left, top, width, height;
  const char* text;
};

constexpr Control kControls[] = {
    {kLabel, 8, 157, 85, 14, "energy (Mev) = "},
    {kLabel, 32, 136, 63, 14, "Z (target) = "},
    {kLabel, 24, 88, 73, 14, "z  (particle) = "},
    {kLabel, 32, 112, 64, 14, "A (target) = "},
    {kLabel, 24, 184, 71, 14, "t (mg/cm2) = "},
    {kLabel, 24, 64, 70, 14, "a (particle) = "},
    {kLabel, 368, 232, 18, 14, "deg"},
    {kLabel, 216, 64, 20, 16, "β = "},
    {kLabel, 200, 88, 43, 14, "(pv)^2 = "},
    {kLabel, 208, 112, 26, 16, "χ2 = "},
    {kLabel, 216, 136, 20, 16, "χ = "},
    {kLabel, 216, 160, 18, 14, "b = "},
    {kLabel, 216, 184, 19, 14, "B = "},
    {kLabel, 208, 208, 28, 14, "xw = "},
    {kLabel, 216, 232, 22, 13, "θ = "},
    {kLabel, 8, 336, 101, 13, "Author: Tessarin"},
    {kLabel, 24, 8, 326, 18, "Multiple scattering of charged particles"},
    {kLabel, 8, 280, 235, 14, "from Nigam [1], Marion and Zimmerman [2] theory"},
    {kLabel, 248, 40, 92, 14, "Theory parameters"},
    {kLabel, 16, 288, 3, 12, ""},
    {kLabel, 8, 296, 128, 12, "[1] Phys. Rev. 115 (1959) 491"},
    {kLabel, 8, 312, 167, 12, "[2] Nuclear Inst. and Meth. 51 (1967) 93"},
    {kLabel, 96, 40, 81, 14, "Input parameters"},
    {kLabel, 200, 248, 52, 14, "(1/e angle)"},
    {kButton, 104, 208, 65, 25, "calculate"},
    {kEdit, 96, 152, 81, 21, "50"},
    {kEdit, 96, 128, 81, 21, "28"},
    {kEdit, 96, 80, 81, 21, "1"},
    {kEdit, 96, 104, 81, 21, "58"},
    {kEdit, 96, 176, 81, 21, "1"},
    {kEdit, 96, 56, 81, 21, "1"},
    {kEdit, 240, 56, 121, 22, ""},
    {kEdit, 240, 80, 121, 22, ""},
    {kEdit, 240, 104, 121, 22, ""},
    {kEdit, 240, 128, 121, 22, ""},
    {kEdit, 240, 152, 121, 22, ""},
    {kEdit, 240, 176, 121, 22, ""},
    {kEdit, 240, 200, 121, 22, ""},
    {kEdit, 240, 224, 121, 22, ""},
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(394, 354);
  for (const Control& control : kControls) {
    QWidget* widget = nullptr;
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
      case kLabel:
        widget = new QLabel(text, &window);
        break;
      case kEdit:
        widget = new QLineEdit(text, &window);
        break;
      case kButton:
        widget = new QPushButton(text, &window);
        break;
    }
    widget->setGeometry(control.left, control.top, control.width, control.height);
  }
  window.show();
  return application.exec();
}
