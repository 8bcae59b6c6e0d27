#include "python/detector_binding.h"

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

namespace py = pybind11;

namespace veltrano::python {

Detector DetectorOf(std::string_view text) {
  std::string problem;
  const std::optional<Detector> detector = ParseDetector(text, problem);
  if (!detector) throw py::value_error("detector: " + problem);
  return *detector;
}

}  // namespace veltrano::python
