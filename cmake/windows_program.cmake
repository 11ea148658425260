# tethra.exe: a GUI-subsystem program with no C runtime, no resources and
# no DLL but KERNEL32 and USER32. Its own entry point does the start-up, so
# the C runtime's start files and libraries are left out; libgcc stays in
# for the helpers the compiler may call (such as ___chkstk_ms).

add_executable(tethra WIN32
    src/main/entry_point.cpp
    src/main/main_routine.cpp
    src/main/usage_message.cpp
    src/main/freestanding.cpp
    src/trap/trap_worker.cpp
    src/ui/stop_window.cpp
    src/params/ansi_code_page_win32.cpp
    src/params/number_text_storage_static.cpp
)
target_compile_options(tethra PRIVATE ${TETHRA_WARNINGS} -fno-exceptions -fno-rtti)
# memset and memcpy must stay loops, or the compiler turns them into calls
# to themselves.
set_source_files_properties(src/main/freestanding.cpp PROPERTIES COMPILE_OPTIONS "-fno-tree-loop-distribute-patterns")
target_link_options(tethra PRIVATE -nostdlib -nostartfiles -Wl,--entry=TethraStart -Wl,--subsystem,windows -s)
target_link_libraries(tethra PRIVATE tethra_core kernel32 user32 gcc)
set_target_properties(tethra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_custom_command(TARGET tethra POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:tethra> -P ${CMAKE_CURRENT_LIST_DIR}/print_file_size.cmake
    VERBATIM)

find_program(TETHRA_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
add_test(NAME tethra_imports_and_resources
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TETHRA_OBJDUMP} -DPROGRAM=$<TARGET_FILE:tethra>
            -P ${CMAKE_CURRENT_LIST_DIR}/check_windows_program.cmake)
