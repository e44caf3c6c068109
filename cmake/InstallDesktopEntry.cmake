# Installs the desktop entry with Path= set to the program's data folder under
# the prefix being installed into, so that the program starts where its help
# pages are. Runs at install time; LUMARC_DESKTOP_IN and LUMARC_DESKTOP_OUT
# come from the install code before it.
set(prefix "${CMAKE_INSTALL_PREFIX}")
# A relative --prefix installs below the current folder; Path= must not depend
# on where the program is started from.
if(NOT IS_ABSOLUTE "${prefix}")
  execute_process(COMMAND pwd OUTPUT_VARIABLE cwd OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(prefix "${cwd}/${prefix}")
endif()
cmake_path(NORMAL_PATH prefix)
string(REGEX REPLACE "/$" "" prefix "${prefix}")
set(LUMARC_DATA_DIR "${prefix}/share/lumarc")
# A desktop entry's string values take "\\" for a backslash.
string(REPLACE "\\" "\\\\" LUMARC_DATA_DIR "${LUMARC_DATA_DIR}")
configure_file("${LUMARC_DESKTOP_IN}" "${LUMARC_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${LUMARC_DESKTOP_OUT}")
