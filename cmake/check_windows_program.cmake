# Checks PROGRAM's PE headers with OBJDUMP: a GUI-subsystem executable that
# imports from KERNEL32.dll and USER32.dll only and holds no resources.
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

if(problems)
    message(FATAL_ERROR "${PROGRAM}:\n${problems}")
endif()
message(STATUS "${PROGRAM}: GUI subsystem, imports ${dlls}, no resources")
