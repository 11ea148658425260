# The portable files of src/: the same code wherever it is built (tethra.exe,
# the Linux program, the native tests). They include only the standard library
# and each other, never a platform header. Every other file of src/params,
# src/trap, src/ui and src/main is tethra.exe's (NAME_win32.*) or a seam's
# file for the Linux program (NAME_linux.cpp).
#
# The one list of them: the core library is built from its sources
# (CMakeLists.txt), and scripts/lint.sh reads it (cmake -P this file prints
# it, each file with the programs that use it) to check what these files
# include and that src/linux/ includes no file of the four folders but these.
# Both programs use every one of them but those in the two lists after it,
# which only one program uses; the lint holds each list to the includes.
#
# The sources stand in the order the core has always been archived in, which
# the order of the native tethra's code follows.
set(TETHRA_PORTABLE_FILES
    src/geometry.h
    src/params/process_values.cpp
    src/params/process_values.h
    src/params/command_line.cpp
    src/params/command_line.h
    src/params/number_reading.cpp
    src/params/number_reading.h
    src/params/ansi_code_page.h
    src/params/number_text_storage.h
    src/params/text_view.h
    src/trap/confinement.cpp
    src/trap/confinement.h
    src/trap/stack_size.h
    src/trap/trap_pass.h
    src/ui/stop_window_shape.cpp
    src/ui/stop_window_shape.h
    src/ui/dialog_template.cpp
    src/ui/dialog_template.h
    src/main/fixed_texts.h
    src/params/number_extent.cpp
    src/params/number_extent.h
    src/params/parameter_bytes.h
)

# tethra.exe's only: the worker thread's stack and pass, and the stop
# window's dialog template (the Linux program has one thread, a pass that takes
# every queued event, and a window of its own).
set(TETHRA_PORTABLE_WIN32_ONLY
    src/trap/stack_size.h
    src/trap/trap_pass.h
    src/ui/dialog_template.cpp
    src/ui/dialog_template.h
)
# The Linux program's only: how much of a parameter is a number, which its
# warnings tell.
set(TETHRA_PORTABLE_LINUX_ONLY
    src/params/number_extent.cpp
    src/params/number_extent.h
)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_policy(SET CMP0057 NEW)
    # One file a line: its path, then "win32 linux", "win32" or "linux".
    set(lines "")
    foreach(file IN LISTS TETHRA_PORTABLE_FILES)
        if(file IN_LIST TETHRA_PORTABLE_WIN32_ONLY)
            list(APPEND lines "${file} win32")
        elseif(file IN_LIST TETHRA_PORTABLE_LINUX_ONLY)
            list(APPEND lines "${file} linux")
        else()
            list(APPEND lines "${file} win32 linux")
        endif()
    endforeach()
    string(REPLACE ";" "\n" lines "${lines}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
endif()
