# tethra.exe: a GUI-subsystem program with no C runtime, no resources and
# no DLL but KERNEL32 and USER32. Its own entry point does the start-up, so
# the C runtime's start files and libraries are left out, and so is libgcc:
# nothing calls its helpers. Should a stack frame ever pass 4 KiB, the link
# fails on ___chkstk_ms, and the frame should shrink rather than libgcc
# come back.

add_executable(tethra WIN32
    src/main/entry_point_win32.cpp
    src/main/main_routine_win32.cpp
    src/main/usage_message_win32.cpp
    src/trap/trap_worker_win32.cpp
    src/ui/stop_window_win32.cpp
)
# Size before speed: the program spends its time in Sleep and in the
# system's pointer calls, not in its own code.
# - -Os, not -Oz: -Oz loads small constants by pushing and popping them,
#   moving the stack pointer outside the prologue, which x64 unwinding does
#   not allow.
# - -flto: one optimisation over the whole program, so that the small
#   routines of the core are inlined where they are called once.
# - -fno-thread-jumps: jump threading copies whole blocks of the number
#   reading to spare a branch; without it the code is some 190 bytes smaller.
# - -mcmodel=small: the image is far below 2 GiB, so data is reached
#   RIP-relative, without the pointer stubs (and their relocations) that
#   the default medium model keeps for data from other modules.
# The core is built the same way here, so that the unit tests under Wine
# test the code tethra.exe runs. With -flto the code is made at the link,
# which therefore gets the same options.
set(TETHRA_SIZE_OPTIONS -Os -flto -fno-thread-jumps -mcmodel=small)
target_compile_options(tethra_core PRIVATE ${TETHRA_SIZE_OPTIONS})
target_compile_options(tethra PRIVATE ${TETHRA_WARNINGS} -fno-exceptions -fno-rtti ${TETHRA_SIZE_OPTIONS})
# The routines the compiler expects of every freestanding program (memset,
# memcpy, memmove, memcmp), for tethra.exe and the benchmark's Windows loop:
# built as tethra.exe is, and with loop-pattern recognition off, since
# memset and memcpy must stay loops, or the compiler turns them into calls
# to themselves.
add_library(tethra_freestanding OBJECT src/main/freestanding_win32.cpp)
target_compile_options(tethra_freestanding PRIVATE ${TETHRA_WARNINGS} -fno-exceptions -fno-rtti ${TETHRA_SIZE_OPTIONS}
    -fno-tree-loop-distribute-patterns)
# The sections are laid out by cmake/tethra.ld (read-only data with the
# code); the headers stay ld's. --gc-sections drops what nothing refers to,
# the compiler's version strings among them. The map file shows where every
# byte goes. The header's time stamp is left 0, so that a rebuild of the
# same commit gives the same file (ld's checksum follows the bytes).
set(TETHRA_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/tethra.ld)
target_link_options(tethra PRIVATE -nostdlib -nostartfiles -Wl,--entry=TethraStart -Wl,--subsystem,windows -s ${TETHRA_SIZE_OPTIONS}
    -Wl,-T,${TETHRA_LINKER_SCRIPT} -Wl,--gc-sections -Wl,--no-insert-timestamp -Wl,-Map,${CMAKE_BINARY_DIR}/tethra.map)
target_link_libraries(tethra PRIVATE tethra_core tethra_freestanding tethra_seams_win32 kernel32 user32)
set_target_properties(tethra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS ${TETHRA_LINKER_SCRIPT})

add_custom_command(TARGET tethra POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:tethra> -P ${CMAKE_CURRENT_LIST_DIR}/print_file_size.cmake
    VERBATIM)

# The checks of the program itself.
if(BUILD_TESTING)
    find_program(TETHRA_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
    # The size tethra.exe has come down to: it may shrink, never grow back.
    set(TETHRA_SIZE_LIMIT 8192)
    add_test(NAME tethra_imports_and_resources
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TETHRA_OBJDUMP} -DPROGRAM=$<TARGET_FILE:tethra>
                -DSIZE_LIMIT=${TETHRA_SIZE_LIMIT} -P ${CMAKE_CURRENT_LIST_DIR}/check_windows_program.cmake)

    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME tethra_unwind_data
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_unwind_coverage.py ${TETHRA_OBJDUMP}
                $<TARGET_FILE:tethra>)
endif()
