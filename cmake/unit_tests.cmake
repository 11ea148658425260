# Unit tests of the portable logic: GoogleTest natively, and the same tests
# cross-built and run under Wine so that the Windows ABI is held to the same
# results.

if(CMAKE_CROSSCOMPILING)
    # Debian ships GoogleTest's source for builds like this one.
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(TETHRA_GTEST gtest gtest_main)
else()
    find_package(GTest REQUIRED)
    set(TETHRA_GTEST GTest::gtest GTest::gtest_main)
endif()

add_executable(core_tests
    tests/params/command_line_test.cpp
    tests/params/number_reading_test.cpp
    tests/params/decimal_reference.cpp
    tests/trap/confinement_test.cpp
    tests/trap/trap_pass_test.cpp
    tests/trap/stack_size_test.cpp
    tests/ui/stop_window_layout_test.cpp
    tests/main/texts_test.cpp
)
if(CMAKE_CROSSCOMPILING)
    # Under Wine the conversion is the system's own WideCharToMultiByte, and
    # the number text lives where tethra.exe keeps it.
    target_sources(core_tests PRIVATE src/params/ansi_code_page_win32.cpp src/params/number_text_storage_static.cpp)
    target_link_options(core_tests PRIVATE -static)
else()
    target_sources(core_tests PRIVATE src/params/ansi_code_page_ascii.cpp src/params/number_text_storage_growing.cpp)
endif()
target_link_libraries(core_tests PRIVATE tethra_core ${TETHRA_GTEST})
target_compile_options(core_tests PRIVATE ${TETHRA_WARNINGS})
target_compile_definitions(core_tests PRIVATE TETHRA_NUMBER_CORPUS="${PROJECT_SOURCE_DIR}/fuzz/corpus/number_reading")

add_test(NAME core_tests COMMAND core_tests)
if(CMAKE_CROSSCOMPILING)
    # A prefix of the build's own, and no offer to install Mono or Gecko,
    # which would wait for an answer on a fresh machine.
    set_tests_properties(core_tests PROPERTIES ENVIRONMENT
        "WINEDEBUG=-all;WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDLLOVERRIDES=mscoree,mshtml=")
endif()

if(NOT WIN32)
    # The X11 program's logic that needs no X server.
    add_executable(x11_tests
        tests/x11/argument_text_test.cpp
        tests/x11/usage_text_test.cpp
        tests/x11/startup_decision_test.cpp
        tests/x11/coordinates_test.cpp
        tests/x11/rest_wait_test.cpp
        tests/x11/stop_window_layout_test.cpp
        tests/x11/desktop_scale_test.cpp
        src/params/ansi_code_page_ascii.cpp
        src/params/number_text_storage_growing.cpp
    )
    target_link_libraries(x11_tests PRIVATE tethra_x11_logic ${TETHRA_GTEST})
    target_compile_options(x11_tests PRIVATE ${TETHRA_WARNINGS} -Wmissing-declarations)
    add_test(NAME x11_tests COMMAND x11_tests)
endif()
