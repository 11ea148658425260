# tethra for Linux: the portable core with the program of its own in
# src/linux, one folder per desktop below it. The parts that need no X
# server or bus are a library of their own, so that the unit tests can
# check them without one.

find_package(PkgConfig REQUIRED)
pkg_check_modules(TETHRA_X11 REQUIRED IMPORTED_TARGET x11 x11-xcb xi xrandr xfixes xft fontconfig)
# GNOME on Wayland: the shell extension is reached through GIO's GDBus.
pkg_check_modules(TETHRA_GIO REQUIRED IMPORTED_TARGET gio-2.0)

add_library(tethra_linux_logic STATIC
    src/linux/argument_text.cpp
    src/linux/usage_text.cpp
    src/linux/x11/display_decision.cpp
    src/linux/coordinates.cpp
    src/linux/x11/rest_wait.cpp
    src/linux/rest_points.cpp
    src/linux/x11/stop_window_placement.cpp
    src/linux/program_messages.cpp
    src/linux/text_echo.cpp
    src/linux/utf8_sequence.cpp
    src/linux/command_form.cpp
    src/linux/monitor_list.cpp
    src/linux/command_line_warnings.cpp
    src/linux/x11/desktop_scale.cpp
    src/linux/backend_choice.cpp
    src/linux/service/service_replies.cpp
    src/linux/gnome/extension_state.cpp
    src/linux/x11/pointer_barrier_plan.cpp
    src/linux/x11/failed_request.cpp
    src/linux/backend.cpp
)
target_link_libraries(tethra_linux_logic PUBLIC tethra_core)
target_compile_options(tethra_linux_logic PRIVATE ${TETHRA_WARNINGS})

# The program's sources but its pointer barriers (pointer_barriers.cpp): the
# benchmark builds them once more with a stand-in that places none
# (bench/CMakeLists.txt), to compare.
set(TETHRA_LINUX_PROGRAM_SOURCES
    src/linux/main.cpp
    src/linux/x11/connection.cpp
    src/linux/x11/monitor_layout.cpp
    src/linux/x11/stop_window.cpp
    src/linux/x11/desktop_properties.cpp
    src/linux/x11/x11_run.cpp
    src/linux/x11/root_events.cpp
    src/linux/x11/running_instances.cpp
    src/linux/session.cpp
    src/linux/session_bus/session_bus.cpp
    src/linux/service/service_calls.cpp
    src/linux/service/service_run.cpp
    src/linux/service/xlib_source.cpp
    src/linux/gnome/shell_extensions.cpp
    src/linux/gnome/gnome_run.cpp
    src/linux/kwin/kwin_run.cpp
    src/linux/x11/raw_motion.cpp
    src/linux/x11/key_combination.cpp
)
list(TRANSFORM TETHRA_LINUX_PROGRAM_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
# tethra --version prints the VERSION file's line; a new one reconfigures.
file(STRINGS ${PROJECT_SOURCE_DIR}/VERSION TETHRA_VERSION LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/VERSION)

# What every build of the program's sources takes.
function(tethra_linux_program target)
    # On Linux there is no ANSI code page, and no bound on a parameter's size.
    target_link_libraries(${target} PRIVATE tethra_linux_logic tethra_seams_linux PkgConfig::TETHRA_X11
        PkgConfig::TETHRA_GIO)
    target_compile_options(${target} PRIVATE ${TETHRA_WARNINGS})
    target_compile_definitions(${target} PRIVATE TETHRA_VERSION="${TETHRA_VERSION}")
endfunction()

add_executable(tethra ${TETHRA_LINUX_PROGRAM_SOURCES} src/linux/x11/pointer_barriers.cpp)
tethra_linux_program(tethra)
set_target_properties(tethra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

include(GNUInstallDirs)
install(TARGETS tethra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES docs/tethra.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# GNOME on Wayland: the shell extension, where GNOME looks for every user's,
# made by install-extension.sh with the entry for that GNOME Shell (the
# installed one's unless TETHRA_GNOME_SHELL names its major version); its
# files go into install_manifest.txt like the rest.
set(TETHRA_GNOME_SHELL "" CACHE STRING
    "GNOME Shell major version to install the extension for (empty: the installed gnome-shell's)")
install(CODE "set(TETHRA_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(TETHRA_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(TETHRA_GNOME_SHELL \"${TETHRA_GNOME_SHELL}\")")
install(SCRIPT cmake/install_gnome_extension.cmake)
