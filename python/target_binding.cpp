#include "python/target_binding.h"

#include <pybind11/pybind11.h>

#include <string>
#include <utility>

namespace py = pybind11;

namespace veltrano::python {

FoilRequest ReadFoilRequest(std::string_view projectile, std::string_view energy,
                            std::string_view target, std::string_view thickness) {
  FoilReading reading = ReadFoil(
      {std::string(projectile), std::string(energy), std::string(target), std::string(thickness)});
  if (!reading.faults.empty()) throw py::value_error(reading.faults.front().Message());
  for (const std::string& note : reading.request->notes)
    if (PyErr_WarnEx(PyExc_UserWarning, note.c_str(), 1) != 0) throw py::error_already_set();
  return std::move(*reading.request);
}

PythonResult CalculateFoilRequest(FoilRequest request, const NumberFormat& format) {
  PythonResult result;
  result.inputs = request.FormTexts(format);
  result.format = format;
  FoilCalculation foil = CalculateFoil(std::move(request), format);
  result.outcome = std::move(foil.outcome);
  result.foil = std::move(foil.request);
  return result;
}

}  // namespace veltrano::python
