#include "python/target_binding.h"

#include <pybind11/pybind11.h>

#include <vector>

#include "batch/target_lines.h"
#include "scattering/targets/input_error.h"

namespace py = pybind11;

namespace veltrano::python {

std::array<std::string, 6> TargetInputTexts(std::string_view projectile, std::string_view energy,
                                            std::string_view target, std::string_view thickness,
                                            const NumberFormat& format) {
  // The four fields as one line of the batch program's input.
  std::string line(projectile);
  for (const std::string_view field : {energy, target, thickness}) {
    line += '\t';
    line += field;
  }
  std::vector<std::string> notes;
  std::array<std::string, 6> texts;
  try {
    texts = batch::TargetLineInputs(line, format, notes);
  } catch (const targets::InputError& error) {
    throw py::value_error(error.what());
  }
  for (const std::string& note : notes)
    if (PyErr_WarnEx(PyExc_UserWarning, note.c_str(), 1) != 0) throw py::error_already_set();
  return texts;
}

}  // namespace veltrano::python
