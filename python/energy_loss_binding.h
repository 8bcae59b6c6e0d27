// veltrano.energy_loss and veltrano.stopping_power: the energy loss of
// `veltrano-batch --energy-loss`, over numbers or numpy arrays.
#pragma once

#include <pybind11/pybind11.h>

namespace veltrano::python {

// Adds energy_loss(), stopping_power() and their result classes to `module`.
void AddEnergyLoss(pybind11::module_& module);

}  // namespace veltrano::python
