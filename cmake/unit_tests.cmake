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
    tests/ui/dialog_template_test.cpp
    tests/ui/stop_window_shape_test.cpp
    tests/main/fixed_texts_test.cpp
)
target_sources(core_tests PRIVATE tests/params/number_extent_test.cpp)
if(CMAKE_CROSSCOMPILING)
    # Under Wine the conversion is the system's own WideCharToMultiByte, and
    # the number text lives where tethra.exe keeps it.
    target_link_libraries(core_tests PRIVATE tethra_seams_win32)
    target_link_options(core_tests PRIVATE -static)
else()
    target_link_libraries(core_tests PRIVATE tethra_seams_linux)
endif()
target_link_libraries(core_tests PRIVATE tethra_core ${TETHRA_GTEST})
# Test helpers are included from tests/, as the sources are from src/.
target_include_directories(core_tests PRIVATE tests)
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
    # The Linux program's logic that needs no X server or bus.
    add_executable(linux_tests
        tests/linux/argument_text_test.cpp
        tests/linux/usage_text_test.cpp
        tests/linux/x11/display_decision_test.cpp
        tests/linux/coordinates_test.cpp
        tests/linux/x11/rest_wait_test.cpp
        tests/linux/rest_points_test.cpp
        tests/trap/edge_outcomes.cpp
        tests/linux/x11/stop_window_placement_test.cpp
        tests/linux/program_messages_test.cpp
        tests/linux/text_echo_test.cpp
        tests/linux/utf8_sequence_test.cpp
        tests/linux/command_form_test.cpp
        tests/linux/monitor_list_test.cpp
        tests/linux/command_line_warnings_test.cpp
        tests/linux/x11/desktop_scale_test.cpp
        tests/linux/backend_choice_test.cpp
        tests/linux/service/service_replies_test.cpp
        tests/linux/gnome/extension_state_test.cpp
        tests/linux/x11/pointer_barrier_plan_test.cpp
        tests/linux/x11/failed_request_test.cpp
    )
    target_link_libraries(linux_tests PRIVATE tethra_linux_logic tethra_seams_linux ${TETHRA_GTEST})
    target_include_directories(linux_tests PRIVATE tests)
    target_compile_options(linux_tests PRIVATE ${TETHRA_WARNINGS})
    # The table of edge outcomes the rest rule and the barriers are held to.
    target_compile_definitions(linux_tests PRIVATE TETHRA_EDGE_OUTCOMES="${PROJECT_SOURCE_DIR}/tests/trap/edge_outcomes.txt")
    add_test(NAME linux_tests COMMAND linux_tests)
    # The man page's DIAGNOSTICS are held to the program's lines.
    target_compile_definitions(linux_tests PRIVATE TETHRA_MAN_PAGE="${PROJECT_SOURCE_DIR}/docs/tethra.1")
    # The GNOME Shell extension's decisions, an ES module that gjs runs on its
    # own, against the table of edge outcomes the X11 barriers share. Without
    # gjs the test fails, saying where gjs comes from.
    find_program(TETHRA_GJS gjs)
    if(TETHRA_GJS)
        add_test(NAME gnome_decisions COMMAND ${TETHRA_GJS} -m ${PROJECT_SOURCE_DIR}/tests/gnome/decisions_test.js
            ${PROJECT_SOURCE_DIR}/tests/trap/edge_outcomes.txt)
    else()
        add_test(NAME gnome_decisions COMMAND ${CMAKE_COMMAND} -E echo
            "gjs not found: run scripts/install-deps.sh (Debian package gjs)")
        set_tests_properties(gnome_decisions PROPERTIES WILL_FAIL TRUE)
    endif()
    # The KWin plugin's decisions (kwin/pointer_clamp.*, portable), against
    # the same table of edge outcomes; the plugin itself builds against a
    # KWin's development files, in its own root filesystem (scripts/build-kwin-plugin.sh).
    add_executable(kwin_decisions_tests kwin/pointer_clamp.cpp tests/kwin/pointer_clamp_test.cpp
        tests/trap/edge_outcomes.cpp)
    target_link_libraries(kwin_decisions_tests PRIVATE tethra_core ${TETHRA_GTEST})
    target_include_directories(kwin_decisions_tests PRIVATE tests ${PROJECT_SOURCE_DIR})
    target_compile_options(kwin_decisions_tests PRIVATE ${TETHRA_WARNINGS})
    target_compile_definitions(kwin_decisions_tests PRIVATE TETHRA_EDGE_OUTCOMES="${PROJECT_SOURCE_DIR}/tests/trap/edge_outcomes.txt")
    add_test(NAME kwin_decisions_tests COMMAND kwin_decisions_tests)
    # The man page as groff reads it, every warning on: it must print none.
    find_program(TETHRA_GROFF groff REQUIRED)
    add_test(NAME man_page_lint COMMAND ${CMAKE_COMMAND} -DGROFF=${TETHRA_GROFF}
        -DPAGE=${PROJECT_SOURCE_DIR}/docs/tethra.1 -P ${PROJECT_SOURCE_DIR}/cmake/check_man_page.cmake)
endif()
