# Installs the desktop integration into a scratch folder (DESTDIR) and checks that the desktop
# entry and every icon size land where desktop environments look for them.
# Usage: cmake -DBUILD_DIR=... -DCOMPONENT=... -DWORK_DIR=... -DAPP_ID=... -DSIZES=16,22,...
#        -P CheckInstall.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --component ${COMPONENT} --prefix /usr
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(share ${WORK_DIR}/usr/share)
if(NOT EXISTS ${share}/applications/${APP_ID}.desktop)
    message(FATAL_ERROR "no desktop entry in ${share}/applications")
endif()
file(STRINGS ${share}/applications/${APP_ID}.desktop icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "the desktop entry names icon '${icon_line}', not ${APP_ID}")
endif()

string(REPLACE "," ";" SIZES "${SIZES}")
foreach(size IN LISTS SIZES)
    set(png ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "missing icon ${png}")
    endif()
    # PNG signature, then the IHDR chunk with width and height as 32-bit big-endian numbers.
    file(READ ${png} header LIMIT 24 HEX)
    math(EXPR expected_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${expected_size}" 2 -1 digits)
    string(LENGTH "${digits}" length)
    math(EXPR pad "8 - ${length}")
    string(REPEAT "0" ${pad} zeros)
    set(dimension "${zeros}${digits}")
    string(TOLOWER "89504e470d0a1a0a0000000d49484452${dimension}${dimension}" expected)
    if(NOT header STREQUAL expected)
        message(FATAL_ERROR "${png} is not a ${size}x${size} PNG (header ${header})")
    endif()
endforeach()
