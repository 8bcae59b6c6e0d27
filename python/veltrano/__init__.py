"""Multiple scattering of charged particles in a thin foil (see help of the
compiled part, veltrano._veltrano, which this package re-exports)."""

import numpy as _numpy

from veltrano import _veltrano
from veltrano._veltrano import *  # noqa: F401,F403  (the package's whole API)

__doc__ = _veltrano.__doc__
if hasattr(_veltrano, "__version__"):
    __version__ = _veltrano.__version__

_calculate_one_target = _veltrano.calculate_target


def _field_text(value, unit):
    """A field of a target line: a text as it is, a number in `unit`."""
    if isinstance(value, (str, _numpy.str_)):
        return str(value)
    number = float(value)
    return repr(number) + " " + unit


def calculate_target(projectile, energy, target, thickness, *, decimal=".", group=""):
    # The docstring is the compiled function's, extended below.
    if _numpy.ndim(energy) == 0 and _numpy.ndim(thickness) == 0:
        return _calculate_one_target(projectile, _field_text(energy, "MeV"), target,
                                     _field_text(thickness, "mg/cm2"),
                                     decimal=decimal, group=group)
    energies, thicknesses = _numpy.broadcast_arrays(_numpy.asarray(energy, dtype=object),
                                                    _numpy.asarray(thickness, dtype=object))
    texts = _numpy.empty(energies.shape + (6,), dtype=object)
    for index in _numpy.ndindex(energies.shape):
        texts[index] = target_inputs(projectile, _field_text(energies[index], "MeV"), target,
                                     _field_text(thicknesses[index], "mg/cm2"), decimal=decimal)
    return calculate_many(*(texts[..., i].astype(str) for i in range(6)),
                          decimal=decimal, group=group)


calculate_target.__doc__ = _calculate_one_target.__doc__ + """

Vectorised: `energy` and `thickness` may also be numbers (MeV and mg/cm^2)
or arrays (of texts or numbers), broadcast against each other. Two scalars
give a Result; arrays give the dict of calculate_many() of the six input
texts of every element, each element exactly what calculate_target() gives
for that energy and thickness."""

# The public names belong to this package, as its stubs declare them.
for _name in dir():
    _member = globals()[_name]
    if not _name.startswith("_") and (callable(_member) or isinstance(_member, type)):
        try:
            _member.__module__ = __name__
        except (AttributeError, TypeError):
            pass
del _name, _member
