# `cpack` in the build folder makes a Debian package of everything the
# project installs, with the documents Debian asks of every package: the
# copyright in the machine-readable format and the compressed changelog.
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VENDOR "Veltrano")
set(CPACK_PACKAGE_CONTACT "Veltrano developers <veltrano@veltrano.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The extended description: paragraphs as Debian shows them, lines of at
# most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
"Veltrano calculates how a beam of charged particles spreads when it passes
through a thin target foil, after the multiple scattering theory of Nigam and
of Marion and Zimmerman.

The window takes the kinetic energy, the charge and mass of the projectile
and the atomic number, mass number and thickness of the target, and shows
beta squared, (pv) squared, chi_c squared, chi_c, the parameters b and B, the
width factor and theta, the 1/e angle of the scattering distribution.
veltrano-batch computes the same from tab-separated lines on standard input.")
set(CPACK_GENERATOR DEB)
# The first packaging of each upstream version; changelog.Debian belongs to
# such a package (a package without the revision would be a native one).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# One package per install component: veltrano (the programs, everything but
# the Python module) and python3-veltrano (the module), so that a Python user
# on a machine without a screen needs no Qt and a user of the window no
# Python; the module holds its own copy of the calculation and needs nothing
# of the other package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_VELTRANO_PACKAGE_NAME veltrano)
set(CPACK_DEBIAN_VELTRANO_FILE_NAME DEB-DEFAULT)
# Beside the libraries dpkg-shlibdeps finds: the typefaces that stand in for
# the window's own, and Qt's Wayland platform plugin (Debian ships the X11
# one inside libqt6gui6).
set(CPACK_DEBIAN_VELTRANO_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-wayland")
set(CPACK_DEBIAN_VELTRANO_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_COMPONENTS_ALL veltrano)

# /usr/share/doc/veltrano: copyright and changelog.Debian.gz.
set(VELTRANO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(VELTRANO_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
               ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/gzip_for_install.cmake)
veltrano_gzip_for_install(veltrano_package_changelog
                          ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
                          ${VELTRANO_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${VELTRANO_DOC_DIR})

if(TARGET veltrano_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-veltrano)
  set(CPACK_DEBIAN_PYTHON_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SOURCE veltrano)
  set(CPACK_DEBIAN_VELTRANO_PACKAGE_SOURCE veltrano)
  # The module is built for one Python version's ABI; numpy is imported when
  # the module loads.
  math(EXPR python_next_minor "${VELTRANO_PYTHON_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${VELTRANO_PYTHON_MAJOR}.${VELTRANO_PYTHON_MINOR}~), python3 (<< ${VELTRANO_PYTHON_MAJOR}.${python_next_minor}), python3-numpy")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"The Python 3 module veltrano: the calculation of the Veltrano window with the
same digits, from numbers or texts, scans over numpy arrays, and the whole
angular distribution behind theta as numpy arrays, for notebooks and
analysis scripts.")
  set(python_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/python3-veltrano)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.Debian.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
          DESTINATION ${python_doc_dir} COMPONENT python)
endif()

include(CPack)
