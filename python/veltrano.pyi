"""Multiple scattering of charged particles in a thin foil, as the Veltrano
window computes it: the same 80-bit arithmetic and the same digits.

Inputs are read as the window's input boxes read their text: a str as it is,
an int as its decimal digits, a float as its repr (0.1 reads as the text
"0.1"), a numpy.longdouble unchanged, a decimal.Decimal as str() gives it.
"""

from collections.abc import Iterator, Mapping
from decimal import Decimal
from typing import Any, SupportsFloat, SupportsIndex, overload

import numpy
import numpy.typing

Input = str | int | float | SupportsIndex | SupportsFloat | Decimal | numpy.longdouble
ArrayInput = numpy.typing.ArrayLike

RESULT_NAMES: tuple[str, str, str, str, str, str, str, str]
"""("beta2", "pv2", "chi_c2", "chi_c", "b", "B", "xw", "theta"): the result boxes in order."""
INPUT_NAMES: tuple[str, str, str, str, str, str]
"""("T", "Z", "z", "A", "t", "a"): the input boxes in reading order."""
DISTRIBUTION_COLUMNS: tuple[str, ...]
"""The column names of the distribution's table, as `veltrano-batch --distribution` heads them."""
NEGATIVE_CHI_WARNING: str
""""hej zero": chi_c^2 came out negative (a warning; the square root then fails)."""
DIVISION_BY_ZERO_MESSAGE: str
""""prob dzielenia przez zero": a division by zero or the logarithm of 0."""
OTHER_ERROR_MESSAGE: str
""""inny blad": any other arithmetic error (e.g. b < 1, where B - ln B = b has no root)."""

class Result:
    """The outcome of one calculation: what the form's boxes and message boxes
    show after a press of "calculate"."""

    @property
    def inputs(self) -> tuple[str, str, str, str, str, str]:
        """The six texts that were read (T, Z, z, A, t, a)."""
    @property
    def texts(self) -> list[str]:
        """The eight result texts as the form shows them, in RESULT_NAMES order;
        "" for a box the calculation did not reach."""
    @property
    def values(self) -> list[float | None]:
        """The eight values as floats; None where the text is empty."""
    @property
    def exact(self) -> list[numpy.longdouble | None]:
        """The eight 80-bit values behind the texts; None where the text is empty."""
    @property
    def messages(self) -> list[str]:
        """The messages the window shows, in order ("hej zero",
        "prob dzielenia przez zero", "inny blad")."""
    @property
    def succeeded(self) -> bool:
        """True when all eight boxes were written and no message was shown."""
    @property
    def decimal(self) -> str:
        """The decimal separator the texts were read and written with."""
    @property
    def group(self) -> str:
        """The digit-group separator of the calculation ("" for none)."""

def calculate(
    T: Input, Z: Input, z: Input, A: Input, t: Input, a: Input,
    *, decimal: str = ".", group: str = "",
) -> Result:
    """Computes the form's eight results, as one press of "calculate".

    T: kinetic energy of the projectile, MeV; Z: atomic number of the target;
    z: charge number of the projectile; A: mass number of the target;
    t: thickness of the target, mg/cm^2; a: mass of the projectile in units
    of 938.279 MeV. `decimal` and `group` are the separators the texts are
    read and written with.

    Raises ValueError with the error box's message for an input that is not
    a number ("'50 MeV' is not a valid floating point value."), TypeError for
    an input that is neither a number nor a text. Arithmetic failures are the
    result's messages.
    """

def calculate_many(
    T: ArrayInput, Z: ArrayInput, z: ArrayInput, A: ArrayInput, t: ArrayInput, a: ArrayInput,
    *, decimal: str = ".", group: str = "",
) -> dict[str, Any]:
    """Computes the form's results for every element of broadcast arrays.

    Returns {"beta2": ..., ..., "theta": ...} as float64 arrays of the
    broadcast shape (NaN where the box stays empty) and "messages" as nested
    lists of that shape, each item the element's list of messages. Each
    element equals calculate() of the same inputs. An element that is not a
    number raises ValueError before anything is computed. Runs with the
    interpreter lock released.
    """

def target_inputs(
    projectile: str, energy: str, target: str, thickness: str, *, decimal: str = ".",
) -> tuple[str, str, str, str, str, str]:
    """The form's six input texts (T, Z, z, A, t, a) for a target and a beam
    named as a physicist names them: the four fields of a line of
    `veltrano-batch --targets`, read by the same code ("p", "50 MeV", "Ni",
    "1 mg/cm2"; "alpha", "5 MeV/u", "Mylar", "10 um"). A compound becomes the
    one effective element of Bethe's rule.

    Raises ValueError with the batch program's message for a field that
    cannot be read ("target: unknown element symbol 'Xx' (at character 1)");
    a mass taken as the mass number times u gives a UserWarning.
    """

def calculate_target(
    projectile: str, energy: str, target: str, thickness: str,
    *, decimal: str = ".", group: str = "",
) -> Result:
    """calculate() of target_inputs(projectile, energy, target, thickness):
    the results of a line of `veltrano-batch --targets`; the result's
    `inputs` are the six texts the form reads."""

class EnergyLoss:
    """The energy a beam loses in a foil: the columns of `veltrano-batch
    --energy-loss`, as floats for one input and numpy arrays for arrays."""
    @property
    def T_in_MeV(self) -> Any: ...
    @property
    def T_out_MeV(self) -> Any: ...
    @property
    def dE_MeV(self) -> Any: ...
    @property
    def T_mean_MeV(self) -> Any: ...
    @property
    def sigma_E_MeV(self) -> Any: ...
    @property
    def stopping_MeV_cm2_g(self) -> Any: ...
    @property
    def stopping_electronic_MeV_cm2_g(self) -> Any: ...
    @property
    def stopping_nuclear_MeV_cm2_g(self) -> Any: ...
    @property
    def stopping_radiative_MeV_cm2_g(self) -> Any: ...
    @property
    def csda_range_g_cm2(self) -> Any: ...
    @property
    def thickness_g_cm2(self) -> Any: ...
    @property
    def I_eV(self) -> Any: ...
    @property
    def kappa(self) -> Any: ...
    @property
    def regime(self) -> Any: ...
    @property
    def most_probable_loss_MeV(self) -> Any: ...
    @property
    def stops(self) -> Any: ...
    @property
    def stop_depth_g_cm2(self) -> Any: ...
    @property
    def messages(self) -> Any: ...
    def _asdict(self) -> dict[str, Any]: ...

class StoppingPower:
    """Stopping powers (MeV cm^2/g) and the CSDA range (g/cm^2) at some energies."""
    @property
    def total(self) -> Any: ...
    @property
    def electronic(self) -> Any: ...
    @property
    def nuclear(self) -> Any: ...
    @property
    def radiative(self) -> Any: ...
    @property
    def csda_range_g_cm2(self) -> Any: ...
    @property
    def I_eV(self) -> Any: ...
    def _asdict(self) -> dict[str, Any]: ...

def energy_loss(
    projectile: str, energy: str | float | ArrayInput, target: str,
    thickness: str | float | ArrayInput, *, I_eV: float | None = None,
) -> EnergyLoss:
    """The energy a beam loses in a foil, as `veltrano-batch --energy-loss`:
    an energy text or MeV, a thickness text or mg/cm^2, arrays broadcast."""

def stopping_power(
    projectile: str, energy: str | float | ArrayInput, target: str,
    *, I_eV: float | None = None,
) -> StoppingPower:
    """Stopping powers and the CSDA range at an energy text or MeV (arrays too)."""

def regional_separators() -> tuple[str, str]:
    """The (decimal, group) separators of the regional settings, as the window
    and the batch program read them."""

class DetectorView:
    """What a detector plane sees: the numbers of the block's "# detector:" line."""

    @property
    def on(self) -> float:
        """The share of the beam on the aperture, the unscattered share included."""
    @property
    def off(self) -> float:
        """1 - on, computed as such."""
    @property
    def spot_radii(self) -> dict[float, float]:
        """{share: radius in m} for the shares 0.5, 0.68, 0.9, 0.95, 0.99."""

class Distribution(Mapping[str, numpy.typing.NDArray[numpy.float64]]):
    """The table of the angular distribution behind one result: a read-only
    mapping from DISTRIBUTION_COLUMNS to float64 arrays, the numbers that
    `veltrano-batch --distribution` prints."""

    def __getitem__(self, name: str) -> numpy.typing.NDArray[numpy.float64]: ...
    def __len__(self) -> int: ...
    def __iter__(self) -> Iterator[str]: ...
    @property
    def chi_c(self) -> float:
        """chi_c of the result, rad."""
    @property
    def B(self) -> float:
        """B of the result."""
    @property
    def theta_deg(self) -> float:
        """The form's theta, degrees."""
    @property
    def theta_1e_deg(self) -> float:
        """The exact 1/e angle of the curve, degrees."""
    @property
    def trusted(self) -> bool:
        """False below B = 4.5, where Moliere's expansion is not to be trusted."""
    @property
    def detector(self) -> DetectorView | None:
        """With distribution(..., detector=...), what the detector sees."""
    def share_on_circle(self, distance_m: float, radius_m: float) -> float:
        """The share of the beam on a centred circle on a plane that far behind the foil."""
    def share_on_rectangle(self, distance_m: float, width_m: float, height_m: float) -> float:
        """The share of the beam on a centred rectangle on a plane that far behind the foil."""
    def spot_radius(self, distance_m: float, share: float) -> float:
        """The radius (m) of the centred circle holding `share` of the beam there."""
    @overload
    def share_within(self, cone_deg: float) -> float: ...
    @overload
    def share_within(self, cone_deg: ArrayInput) -> numpy.typing.NDArray[numpy.float64]: ...
    def share_within(self, cone_deg: Any) -> Any:
        """The share of particles scattered by less than the cone's half-angle
        in degrees (a float, or an array of the same shape)."""

def distribution(result: Result | Scattering, detector: str | None = None) -> Distribution:
    """The whole angular distribution behind a successful result, as the
    columns of `veltrano-batch --distribution`; from a Scattering, the
    Molière–Bethe model's chi_c and B. ValueError for a result whose
    calculation failed, with the block's reason. With `detector` ("1m,5mm",
    "1m,10mmx20mm", as --detector takes it) the table gains the projected
    columns and Distribution.detector what the detector sees."""

@overload
def share_within(result: Result, cone_deg: float) -> float: ...
@overload
def share_within(result: Result, cone_deg: ArrayInput) -> numpy.typing.NDArray[numpy.float64]: ...
def share_within(result: Result, cone_deg: Any) -> Any:
    """The share of particles scattered by less than the cone's half-angle in
    degrees, behind a successful result (ValueError otherwise)."""

class Scattering:
    """The Molière–Bethe model's result for one foil: the columns of
    `veltrano-batch --scattering` as attributes (NaN where unknown)."""

    @property
    def alpha_born(self) -> float:
        """The largest Born parameter z Z alpha/beta along the path (a message warns above 1)."""
    @property
    def charge_in(self) -> float:
        """The charge z the model uses at the entrance (an ion named without a charge: the mean equilibrium charge)."""
    @property
    def charge_out(self) -> float:
        """The charge z at the exit."""
    @property
    def chi_c_rad(self) -> float:
        """chi_c, rad, integrated along the path."""
    @property
    def B(self) -> float:
        """Molière's reduced thickness B (NaN: b < 1, too few collisions)."""
    @property
    def theta_1e_deg(self) -> float:
        """The model's exact 1/e angle of the space-angle distribution, degrees."""
    @property
    def theta0_mrad(self) -> float:
        """theta_1e / sqrt(2), the projected Gaussian core, mrad."""
    @property
    def hanson_theta0_mrad(self) -> float:
        """Hanson's closed form chi_c sqrt((B - 1.2)/2), mrad."""
    @property
    def highland_theta0_mrad(self) -> float:
        """Highland's formula (PDG form, Tsai's radiation length): a Gaussian fitted to the central 98 %, mrad (NaN where 1 + 0.038 ln(...) <= 0)."""
    @property
    def lynch_dahl_theta0_mrad(self) -> float:
        """Lynch and Dahl's Gaussian width (F = 0.98), mrad."""
    @property
    def x_over_X0(self) -> float:
        """The thickness in radiation lengths."""
    @property
    def T_out_MeV(self) -> float:
        """The kinetic energy the beam leaves with, MeV."""
    @property
    def form_theta_deg(self) -> float:
        """The form's theta for the same foil, degrees (NaN where its chain fails)."""
    @property
    def messages(self) -> list[str]:
        """The notes and warnings: the charge taken for an ion, alpha' > 1, too few collisions, energy loss left out."""
    @property
    def electrons(self) -> str:
        """How the atomic electrons scatter: 'fano', 'bethe' or 'none'."""

@overload
def scattering(projectile: str, energy: str, target: str, thickness: str,
               electrons: str = "fano") -> Scattering: ...
@overload
def scattering(projectile: Any, energy: Any, target: Any, thickness: Any,
               electrons: str = "fano") -> dict[str, Any]: ...
def scattering(projectile: Any, energy: Any, target: Any, thickness: Any,
               electrons: str = "fano") -> Any:
    """The Molière–Bethe model for a beam through a foil, as
    `veltrano-batch --scattering` computes it. Four str give a Scattering;
    sequences or arrays of str (broadcast) a dict of float64 arrays by the
    batch program's column names and "messages". electrons: "fano" (the
    default), "bethe" or "none". ValueError for a text that cannot be read.
    distribution() accepts a Scattering and draws the model's chi_c and B."""

def stack(projectile: str, energy: str, layers: list[str],
          detector: str | None = None) -> dict[str, Any]:
    """A beam through a stack of layers, as `veltrano-batch --stack`
    computes it: layers in the beam's order ("Havar 25 um", "gap 5 cm", ...),
    detector "1 m 5 mm" or "1 m 10 mm x 20 mm". Returns {"layers": [per-layer
    dicts], "stack": the summary dict}, the batch program's column names (NaN
    where it leaves one empty) and "messages". ValueError names the layer
    that cannot be read."""
