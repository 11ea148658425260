# Run by `cmake --install`: the GNOME Shell extension, made by
# gnome-shell/install-extension.sh with the entry for TETHRA_GNOME_SHELL
# (the installed gnome-shell's when empty), under the prefix given at
# install time; its files are listed in install_manifest.txt like the rest.
set(extensions "${CMAKE_INSTALL_PREFIX}/${TETHRA_DATADIR}/gnome-shell/extensions")
set(shell_option)
if(NOT TETHRA_GNOME_SHELL STREQUAL "")
    set(shell_option -s ${TETHRA_GNOME_SHELL})
endif()
message(STATUS "Installing: $ENV{DESTDIR}${extensions}/tethra@tethra")
execute_process(COMMAND sh "${TETHRA_SOURCE_DIR}/gnome-shell/install-extension.sh" ${shell_option}
    "$ENV{DESTDIR}${extensions}" OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "install-extension.sh failed: the GNOME Shell extension is not installed")
endif()
file(GLOB_RECURSE installed RELATIVE "$ENV{DESTDIR}${extensions}" "$ENV{DESTDIR}${extensions}/tethra@tethra/*")
foreach(file IN LISTS installed)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${extensions}/${file}")
endforeach()
