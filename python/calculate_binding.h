// veltrano.calculate and veltrano.calculate_many: Python values in, the
// calculation's outcome out.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <optional>
#include <string>

#include "scattering/chain/calculation.h"
#include "scattering/foil/foil_request.h"
#include "scattering/numbers/number_format.h"

namespace veltrano::python {

// What veltrano.calculate returns: the six texts read and the outcome; for
// calculate_target, the foil request they were made from.
struct PythonResult {
  std::array<std::string, 6> inputs;
  NumberFormat format;
  CalculationOutcome outcome;
  std::optional<FoilRequest> foil;
};

// The separators from the keyword arguments; an empty decimal separator is
// refused (ValueError), as the batch program refuses it.
NumberFormat FormatOf(const std::string& decimal, const std::string& group);

// The text an input box would hold for a Python value: a str as it is;
// an int (or numpy integer) in decimal; a float by its repr; a
// numpy.longdouble by its shortest exact text; a decimal.Decimal by str();
// anything else with __float__ as float(value). Other types: TypeError.
std::string InputText(pybind11::handle value, const char* name, const NumberFormat& format);

// One calculation. A text that is not a number raises ValueError with the
// error box's message.
PythonResult CalculateFromPython(const std::array<pybind11::handle, 6>& inputs,
                                 const NumberFormat& format);
PythonResult CalculateTexts(std::array<std::string, 6> inputs, const NumberFormat& format);

// The scan over broadcast arrays: a dict of the eight result columns
// (float64 arrays of the broadcast shape, NaN where empty) and "messages".
pybind11::dict CalculateMany(const std::array<pybind11::handle, 6>& inputs,
                             const NumberFormat& format);

// The Python names of the eight results, in the order of the boxes.
inline constexpr std::array<const char*, 8> kResultNames{"beta2", "pv2", "chi_c2", "chi_c",
                                                         "b",     "B",   "xw",     "theta"};
// The Python names of the six inputs, in reading order.
inline constexpr std::array<const char*, 6> kInputNames{"T", "Z", "z", "A", "t", "a"};

}  // namespace veltrano::python
