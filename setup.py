"""Builds the package veltrano (python/veltrano/) for pip.

The compiled part veltrano._veltrano is the CMake target veltrano_python,
built by the project's own CMake build: in a build folder of its own
(configured without the window and the tests), or, where
VELTRANO_CMAKE_BUILD_DIR names a configured build folder, in that one.
The pure-Python files and py.typed come from python/veltrano/, the type
stubs (with the module's docstrings) from the CMake target
veltrano_python_stubs.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    """The version of the CMake project, the one every front end shows."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(\s*veltrano\s+VERSION\s+([0-9.]+)", text).group(1)


def cmake_build_dir(build_temp):
    """The configured CMake build folder: the given one, or a new one."""
    given = os.environ.get("VELTRANO_CMAKE_BUILD_DIR")
    if given:
        return Path(given).resolve()
    build_dir = Path(build_temp).resolve() / "cmake"
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DVELTRANO_BUILD_WINDOW=OFF",
                    "-DVELTRANO_BUILD_TESTS=OFF", "-DVELTRANO_BUILD_BENCHMARKS=OFF",
                    f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
    return build_dir


class CMakeExtension(Extension):
    """An extension whose sources the CMake build compiles."""

    def __init__(self, name, targets):
        super().__init__(name, sources=[])
        self.targets = targets


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build_dir = cmake_build_dir(self.build_temp)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", *ext.targets], check=True)
        package_dir = build_dir / "python" / "veltrano"
        built = sorted(package_dir.glob(ext.name.split(".")[-1] + ".*.so"))
        if len(built) != 1:
            sys.exit(f"expected one compiled {ext.name} in {package_dir}, found {built}")
        destination = Path(self.get_ext_fullpath(ext.name))
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], destination)
        shutil.copyfile(package_dir / "__init__.pyi", destination.parent / "__init__.pyi")


def setuptools_options():
    """With a given CMake build folder, setuptools' own files go inside it,
    and none into the source tree."""
    given = os.environ.get("VELTRANO_CMAKE_BUILD_DIR")
    if not given:
        return {}
    base = Path(given).resolve() / "python-package"
    shutil.rmtree(base, ignore_errors=True)  # nothing of an earlier build goes in
    base.mkdir(parents=True)
    return {"build": {"build_base": str(base)}, "egg_info": {"egg_base": str(base)}}


setup(
    version=project_version(),
    options=setuptools_options(),
    packages=["veltrano"],
    package_dir={"": "python"},
    package_data={"veltrano": ["py.typed"]},
    ext_modules=[CMakeExtension("veltrano._veltrano",
                                targets=["veltrano_python", "veltrano_python_stubs"])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
