# cmake -DGROFF=groff -DPAGE=docs/tethra.1 -P cmake/check_man_page.cmake
# Fails when groff, with every warning on, has anything to say of the page.
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "groff -man -ww -z ${PAGE} (status ${status}):\n${said}")
endif()
