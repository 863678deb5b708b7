# Removes what `cmake --install` of BUILD_DIR puts under DESTDIR and the configured
# prefix. The list comes from installing afresh into a scratch folder, so that it
# follows the install rules as they are and needs no record of an earlier install.
# Shared folders (bin, share/man/man1) stay; the program's own, OWN_DIRECTORY, goes
# once it is empty.
set(stage ${BUILD_DIR}/uninstall-stage)
file(REMOVE_RECURSE ${stage})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD_DIR}
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list what the install rules put where")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
file(REMOVE_RECURSE ${stage})

foreach(path IN LISTS installed)
  set(target $ENV{DESTDIR}/${path})
  if(EXISTS ${target} OR IS_SYMLINK ${target})
    message(STATUS "Removing: ${target}")
    file(REMOVE ${target})
  endif()
endforeach()

set(own $ENV{DESTDIR}${OWN_DIRECTORY})
if(IS_DIRECTORY ${own})
  file(GLOB left ${own}/*)
  if(NOT left)
    message(STATUS "Removing: ${own}")
    file(REMOVE_RECURSE ${own})
  endif()
endif()
