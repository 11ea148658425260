# Checks PROGRAM's PE headers with OBJDUMP: a GUI-subsystem executable that
# imports from KERNEL32.dll and USER32.dll only and holds no resources, laid
# out with the standard alignments, with ASLR (and its relocations), DEP and
# high-entropy addresses on, unwind data for the system, no section both
# writable and executable, and at most SIZE_LIMIT bytes long.
execute_process(COMMAND "${OBJDUMP}" -p -h "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()

set(problems "")

string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
set(dlls "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
    string(STRIP "${dll}" dll)
    list(APPEND dlls "${dll}")
endforeach()
list(SORT dlls)
if(NOT dlls STREQUAL "KERNEL32.dll;USER32.dll")
    string(APPEND problems "imports from [${dlls}], not exactly KERNEL32.dll and USER32.dll\n")
endif()

# Entry 2 of the data directories is the resource table: address and size 0.
if(NOT dump MATCHES "Entry 2 0+ 0+ Resource Directory")
    string(APPEND problems "the resource directory is not empty\n")
endif()
# A section header line: index, name, size.
if(dump MATCHES "\n *[0-9]+ \\.rsrc[ \t]")
    string(APPEND problems "there is a .rsrc section\n")
endif()

if(NOT dump MATCHES "Subsystem[ \t]+0+2[ \t]+\\(Windows GUI\\)")
    string(APPEND problems "the subsystem is not Windows GUI\n")
endif()

if(NOT dump MATCHES "\nFileAlignment[ \t]+0*200\n")
    string(APPEND problems "the file alignment is not 512\n")
endif()
if(NOT dump MATCHES "\nSectionAlignment[ \t]+0*1000\n")
    string(APPEND problems "the section alignment is not 4096\n")
endif()
# objdump names each DllCharacteristics flag on a line of its own.
foreach(flag IN ITEMS DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA)
    if(NOT dump MATCHES "\n[ \t]+${flag}\n")
        string(APPEND problems "${flag} is off\n")
    endif()
endforeach()
# Without relocations the loader cannot move the image, whatever the flag.
if(dump MATCHES "Entry 5 0+ 0+ Base Relocation Directory")
    string(APPEND problems "there are no base relocations\n")
endif()
# x64 unwinding (exceptions, crash dumps, debuggers) needs the function table.
if(dump MATCHES "Entry 3 0+ 0+ Exception Directory" OR NOT dump MATCHES "\n *[0-9]+ \\.pdata[ \t]")
    string(APPEND problems "there is no .pdata function table\n")
endif()
# A section header line and its flags line: executable code must be read-only.
string(REGEX MATCHALL "\n *[0-9]+ [^\n]+\n[^\n]+" sections "${dump}")
foreach(section IN LISTS sections)
    if(section MATCHES "CODE" AND NOT section MATCHES "READONLY")
        string(REGEX MATCH "[0-9]+ [^ ]+" name "${section}")
        string(APPEND problems "section ${name} is writable and executable\n")
    endif()
endforeach()

file(SIZE "${PROGRAM}" size)
if(size GREATER SIZE_LIMIT)
    string(APPEND problems "${size} bytes, more than the ${SIZE_LIMIT} it has been\n")
endif()

if(problems)
    message(FATAL_ERROR "${PROGRAM}:\n${problems}")
endif()
message(STATUS "${PROGRAM}: GUI subsystem, imports ${dlls}, no resources, ${size} bytes (at most ${SIZE_LIMIT})")
