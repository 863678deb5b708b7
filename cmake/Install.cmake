# What `cmake --install` puts where, under CMAKE_INSTALL_PREFIX and DESTDIR: for
# `make install` and for the Debian package alike. And the uninstall target.

install(TARGETS seiler seiler-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pages carry the project's version and the day of the build, or that of
# SOURCE_DATE_EPOCH where a package build sets it, so that two builds agree.
string(TIMESTAMP SEILER_MANUAL_DATE "%Y-%m-%d" UTC)

# The section 1 page man/[LANGUAGE/]NAME.1.in, filled in and installed beside its
# language's pages; LANGUAGE is empty for the English one. A further program of the
# project installs its page with one more call.
function(seiler_manual_page name language)
  if(language)
    set(folder ${language}/)
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${folder}${name}.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${folder}${name}.1.in ${page} @ONLY)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder}man1)
endfunction()

seiler_manual_page(seiler "")
seiler_manual_page(seiler es)
seiler_manual_page(seiler-calc "")

install(FILES README.md LICENSE docs/GUIDE.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/seiler.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DOWN_DIRECTORY=${CMAKE_INSTALL_FULL_DOCDIR} -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing what the install rules put under DESTDIR${CMAKE_INSTALL_PREFIX}"
  VERBATIM)
# It learns what to remove by installing afresh, which needs the program built.
add_dependencies(uninstall seiler seiler-calc)
