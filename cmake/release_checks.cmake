# The rebuild check: HEAD built twice in two clones must give the same
# programs, byte for byte. Registered once, in the plain native
# configuration; it builds its own MinGW and native clones.
if(CMAKE_CROSSCOMPILING OR TETHRA_SANITIZE OR TETHRA_FUZZ)
    return()
endif()
find_program(TETHRA_BASH NAMES bash REQUIRED)
add_test(NAME rebuild_same_bytes COMMAND ${TETHRA_BASH} ${PROJECT_SOURCE_DIR}/scripts/check-rebuild.sh)
set_tests_properties(rebuild_same_bytes PROPERTIES LABELS release TIMEOUT 900)
