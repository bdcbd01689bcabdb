# Validates the desktop entry; any error or warning fails. Hints are advice and pass.
# Usage: cmake -DDESKTOP_FILE=... -P CheckDesktopEntry.cmake

find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
    message(FATAL_ERROR "desktop-file-validate not found (package desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} ${DESKTOP_FILE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0 OR output MATCHES "(error|warning):")
    message(FATAL_ERROR "${DESKTOP_FILE} is not a valid desktop entry")
endif()
