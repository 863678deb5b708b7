# `make dist`: seiler-VERSION-windows-x86_64.zip in the build folder, a folder of that
# name holding seiler.exe and seiler-calc.exe without their debugging symbols, the
# guide as one HTML page (cmake/Guide.cmake) and how to start them, in Spanish
# (LEEME.txt) and in English (README.txt), with Windows line ends.
set(SEILER_DIST_NAME seiler-${PROJECT_VERSION}-windows-x86_64)
set(SEILER_DIST_DIR ${CMAKE_BINARY_DIR}/${SEILER_DIST_NAME})
foreach(text LEEME.txt README.txt)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/${text}.in ${SEILER_DIST_DIR}/${text}
    @ONLY NEWLINE_STYLE CRLF)
endforeach()

set(SEILER_DIST_COPIES)
foreach(program seiler seiler-calc)
  if(CMAKE_STRIP)
    list(APPEND SEILER_DIST_COPIES
      COMMAND ${CMAKE_STRIP} -o ${SEILER_DIST_DIR}/${program}.exe $<TARGET_FILE:${program}>)
  else()
    list(APPEND SEILER_DIST_COPIES
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${SEILER_DIST_DIR}/${program}.exe)
  endif()
endforeach()

add_custom_target(dist
  ${SEILER_DIST_COPIES}
  COMMAND ${CMAKE_COMMAND} -E copy ${SEILER_GUIDE_HTML} ${SEILER_DIST_DIR}/GUIDE.html
  COMMAND ${CMAKE_COMMAND} -E tar cf ${SEILER_DIST_NAME}.zip --format=zip
    ${SEILER_DIST_NAME}/seiler.exe ${SEILER_DIST_NAME}/seiler-calc.exe
    ${SEILER_DIST_NAME}/GUIDE.html ${SEILER_DIST_NAME}/LEEME.txt ${SEILER_DIST_NAME}/README.txt
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing ${SEILER_DIST_NAME}.zip"
  VERBATIM)
# Without the guide's tools, `guide` fails with the line that names them.
add_dependencies(dist seiler seiler-calc guide)
