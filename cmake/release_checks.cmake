# The rebuild check: HEAD built twice in two clones must give the same
# programs, byte for byte. Registered once, in the plain native
# configuration; it builds its own MinGW and native clones.
if(CMAKE_CROSSCOMPILING OR TETHRA_SANITIZE OR TETHRA_FUZZ)
    return()
endif()
find_program(TETHRA_BASH NAMES bash REQUIRED)
add_test(NAME rebuild_same_bytes COMMAND ${TETHRA_BASH} ${PROJECT_SOURCE_DIR}/scripts/check-rebuild.sh)
set_tests_properties(rebuild_same_bytes PROPERTIES LABELS release TIMEOUT 900)

# The Debian package of this build's own tethra (scripts/package-deb.sh):
# packaged, checked by lintian, unpacked and run on a private Xvfb through the
# end-to-end harness.
find_program(TETHRA_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TETHRA_PYTHON3)
    find_program(TETHRA_PYTHON3 NAMES python3 REQUIRED)
endif()
add_test(NAME x11_debian_package COMMAND ${TETHRA_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/e2e/run_suite.py
    --suite x11_debian_package --backend x11 --no-window-manager --program $<TARGET_FILE:tethra>
    --tool package_deb=${PROJECT_SOURCE_DIR}/scripts/package-deb.sh)
set_tests_properties(x11_debian_package PROPERTIES LABELS release TIMEOUT 300)

# The release's archives (scripts/make-archives.sh) from this build's tethra
# and its package: what each holds and the text it ships.
add_test(NAME x11_release_archives COMMAND ${TETHRA_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/e2e/run_suite.py
    --suite x11_release_archives --backend x11 --no-window-manager --program $<TARGET_FILE:tethra>
    --tool package_deb=${PROJECT_SOURCE_DIR}/scripts/package-deb.sh
    --tool make_archives=${PROJECT_SOURCE_DIR}/scripts/make-archives.sh)
set_tests_properties(x11_release_archives PROPERTIES LABELS release TIMEOUT 300)
