# `make dist`: seiler-VERSION-windows-x86_64.zip in the build folder, a folder of that
# name holding seiler.exe without its debugging symbols and how to start it, in
# Spanish (LEEME.txt) and in English (README.txt), with Windows line ends.
set(SEILER_DIST_NAME seiler-${PROJECT_VERSION}-windows-x86_64)
set(SEILER_DIST_DIR ${CMAKE_BINARY_DIR}/${SEILER_DIST_NAME})
foreach(text LEEME.txt README.txt)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/${text}.in ${SEILER_DIST_DIR}/${text}
    @ONLY NEWLINE_STYLE CRLF)
endforeach()

if(CMAKE_STRIP)
  set(SEILER_DIST_COPY ${CMAKE_STRIP} -o ${SEILER_DIST_DIR}/seiler.exe $<TARGET_FILE:seiler>)
else()
  set(SEILER_DIST_COPY ${CMAKE_COMMAND} -E copy $<TARGET_FILE:seiler> ${SEILER_DIST_DIR}/seiler.exe)
endif()

add_custom_target(dist
  COMMAND ${SEILER_DIST_COPY}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${SEILER_DIST_NAME}.zip --format=zip
    ${SEILER_DIST_NAME}/seiler.exe ${SEILER_DIST_NAME}/LEEME.txt ${SEILER_DIST_NAME}/README.txt
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS seiler
  COMMENT "Packing ${SEILER_DIST_NAME}.zip"
  VERBATIM)
