// The form's edit boxes by the quantity each holds: Edit1 ... Edit6 are the
// inputs T, Z, z, A, t, a and Edit7 ... Edit14 the results β² ... θ.
//
// The table names each control as a member of the form's description
// (main_window.ui), so a control renamed there stops the build, and the
// static_assert below stops it when the table and the chain's boxes part.
#pragma once

#include <array>
#include <cstddef>

#include "scattering/chain/boxes.h"
#include "ui_main_window.h"

class QLineEdit;

namespace veltrano {

class TForm1;

struct BoxControl {
  Box box;
  QLineEdit* Ui::Form1::*edit;
  const char* name;  // the control's name in the description
};

inline constexpr std::array<BoxControl, 14> kBoxControls{{
    {Box::T, &Ui::Form1::Edit1, "Edit1"},
    {Box::Z, &Ui::Form1::Edit2, "Edit2"},
    {Box::z, &Ui::Form1::Edit3, "Edit3"},
    {Box::A, &Ui::Form1::Edit4, "Edit4"},
    {Box::t, &Ui::Form1::Edit5, "Edit5"},
    {Box::a, &Ui::Form1::Edit6, "Edit6"},
    {Box::beta2, &Ui::Form1::Edit7, "Edit7"},
    {Box::pv2, &Ui::Form1::Edit8, "Edit8"},
    {Box::chi2, &Ui::Form1::Edit9, "Edit9"},
    {Box::chi, &Ui::Form1::Edit10, "Edit10"},
    {Box::b, &Ui::Form1::Edit11, "Edit11"},
    {Box::B, &Ui::Form1::Edit12, "Edit12"},
    {Box::xw, &Ui::Form1::Edit13, "Edit13"},
    {Box::theta, &Ui::Form1::Edit14, "Edit14"},
}};

// Entry i holds the box numbered i + 1, and its name is "Edit" and that number.
constexpr bool BoxControlsInOrder() {
  for (std::size_t i = 0; i < kBoxControls.size(); ++i) {
    const int number = BoxNumber(kBoxControls[i].box);
    if (number != static_cast<int>(i) + 1) return false;
    const char* name = kBoxControls[i].name;
    if (name[0] != 'E' || name[1] != 'd' || name[2] != 'i' || name[3] != 't') return false;
    int read = 0;
    for (const char* digit = name + 4; *digit != '\0'; ++digit) read = read * 10 + (*digit - '0');
    if (read != number) return false;
  }
  return true;
}
static_assert(BoxControlsInOrder(), "kBoxControls must list Edit1 ... Edit14 in box order");

// The control of `box`.
constexpr const BoxControl& ControlOf(Box box) {
  return kBoxControls[static_cast<std::size_t>(BoxNumber(box) - 1)];
}

}  // namespace veltrano
