// veltrano.stack: a beam through a stack of layers, as `veltrano-batch
// --stack` computes it.
#pragma once

#include <pybind11/pybind11.h>

namespace veltrano::python {

// Registers the function stack().
void AddStack(pybind11::module_& module);

}  // namespace veltrano::python
