# The user's guide as HTML, GUIDE.html in the build folder, for the Windows zip and the
# page, which ship no Markdown reader: docs/GUIDE.md read by cmark-gfm (Debian's
# cmark-gfm), GitHub's own parser, through cmake/guide_html.py. The target is `guide`;
# without the tools it is still there and says what is missing, so that what needs it
# fails with that line, and the rest of the build goes on without it.
find_program(SEILER_PYTHON3 NAMES python3 NO_CMAKE_FIND_ROOT_PATH)
find_program(SEILER_CMARK_GFM NAMES cmark-gfm NO_CMAKE_FIND_ROOT_PATH)
set(SEILER_GUIDE_HTML ${CMAKE_BINARY_DIR}/GUIDE.html)

if(SEILER_PYTHON3 AND SEILER_CMARK_GFM)
  add_custom_command(OUTPUT ${SEILER_GUIDE_HTML}
    COMMAND ${SEILER_PYTHON3} ${CMAKE_SOURCE_DIR}/cmake/guide_html.py ${SEILER_CMARK_GFM}
      ${CMAKE_SOURCE_DIR}/docs/GUIDE.md ${SEILER_GUIDE_HTML}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/GUIDE.md ${CMAKE_SOURCE_DIR}/cmake/guide_html.py
    COMMENT "Writing GUIDE.html"
    VERBATIM)
  add_custom_target(guide ALL DEPENDS ${SEILER_GUIDE_HTML})
  set(SEILER_GUIDE_MISSING "")
else()
  set(SEILER_GUIDE_MISSING "GUIDE.html needs python3 and cmark-gfm (apt-get install python3 cmark-gfm)")
  message(STATUS "${SEILER_GUIDE_MISSING}; the guide is not made as HTML")
  add_custom_target(guide
    COMMAND ${CMAKE_COMMAND} -E echo "${SEILER_GUIDE_MISSING}"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
