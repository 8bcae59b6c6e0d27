# veltrano_gzip_for_install(TARGET FILE DESTINATION): compresses FILE at build
# time as Debian wants installed documents and manual pages compressed (gzip
# -9, no name or time stamp inside, so the result depends on the content
# alone) and installs FILE.gz into DESTINATION.
find_program(VELTRANO_GZIP gzip REQUIRED)

function(veltrano_gzip_for_install target file destination)
  get_filename_component(name ${file} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${VELTRANO_GZIP} -9nc ${file} > ${compressed}
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
