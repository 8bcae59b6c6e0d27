// veltrano.scattering: the Molière–Bethe model for beams and targets named
// as `veltrano-batch --scattering` reads them, one foil or arrays of them.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "scattering/distribution/distribution_source.h"
#include "scattering/moliere_bethe/foil_scattering.h"

namespace veltrano::python {

// One foil's result, with the names of the batch program's columns.
struct PythonScattering {
  moliere_bethe::FoilScattering foil;
  std::string electrons;
};

// The model's χc and B for the distribution; ValueError where it gave no B.
DistributionSource SourceOfScattering(const PythonScattering& scattering);

// Registers the class Scattering and the function scattering().
void AddScattering(pybind11::module_& module);

}  // namespace veltrano::python
