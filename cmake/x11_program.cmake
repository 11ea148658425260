# tethra for X11 desktops: the portable core with a shell of its own in
# src/x11. The parts of the shell that need no X server are a library of
# their own, so that the unit tests can check them without one.

find_package(PkgConfig REQUIRED)
pkg_check_modules(TETHRA_X11 REQUIRED IMPORTED_TARGET x11 x11-xcb xi xrandr xfixes xft fontconfig)
# GNOME on Wayland: the shell extension is reached through GIO's GDBus.
pkg_check_modules(TETHRA_GIO REQUIRED IMPORTED_TARGET gio-2.0)

add_library(tethra_x11_logic STATIC
    src/x11/argument_text.cpp
    src/x11/usage_text.cpp
    src/x11/display_decision.cpp
    src/x11/coordinates.cpp
    src/x11/rest_wait.cpp
    src/x11/rest_points.cpp
    src/x11/stop_window_placement.cpp
    src/x11/program_messages.cpp
    src/x11/text_echo.cpp
    src/x11/utf8_sequence.cpp
    src/x11/command_form.cpp
    src/x11/monitor_list.cpp
    src/x11/command_line_warnings.cpp
    src/x11/desktop_scale.cpp
    src/x11/backend_choice.cpp
    src/x11/gnome_replies.cpp
    src/x11/pointer_barrier_plan.cpp
    src/x11/failed_request.cpp
)
target_link_libraries(tethra_x11_logic PUBLIC tethra_core)
target_compile_options(tethra_x11_logic PRIVATE ${TETHRA_WARNINGS})

# The program's sources but its pointer barriers (pointer_barriers.cpp): the
# benchmark builds them once more with a stand-in that places none
# (bench/CMakeLists.txt), to compare.
set(TETHRA_X11_PROGRAM_SOURCES
    src/x11/main.cpp
    src/x11/connection.cpp
    src/x11/monitor_layout.cpp
    src/x11/stop_window.cpp
    src/x11/desktop_properties.cpp
    src/x11/trap_platform.cpp
    src/x11/running_instances.cpp
    src/x11/backend_dispatch.cpp
    src/x11/gnome_bus.cpp
    src/x11/gnome_run.cpp
    src/x11/raw_motion.cpp
    src/x11/key_combination.cpp
)
list(TRANSFORM TETHRA_X11_PROGRAM_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
# tethra --version prints the VERSION file's line; a new one reconfigures.
file(STRINGS ${PROJECT_SOURCE_DIR}/VERSION TETHRA_VERSION LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/VERSION)

# What every build of the program's sources takes.
function(tethra_x11_program target)
    # On Linux there is no ANSI code page, and no bound on a parameter's size.
    target_link_libraries(${target} PRIVATE tethra_x11_logic tethra_seams_x11 PkgConfig::TETHRA_X11
        PkgConfig::TETHRA_GIO)
    target_compile_options(${target} PRIVATE ${TETHRA_WARNINGS})
    target_compile_definitions(${target} PRIVATE TETHRA_VERSION="${TETHRA_VERSION}")
endfunction()

add_executable(tethra ${TETHRA_X11_PROGRAM_SOURCES} src/x11/pointer_barriers.cpp)
tethra_x11_program(tethra)
set_target_properties(tethra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

include(GNUInstallDirs)
install(TARGETS tethra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES docs/tethra.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# GNOME on Wayland: the shell extension, where GNOME looks for every user's.
install(DIRECTORY gnome-shell/tethra@tethra DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions)
