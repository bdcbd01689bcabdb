# Compiles the Windows resource script with the MinGW resource compiler into an object file,
# then reads the object back and checks the icon group, the version block and the manifest.
# Usage: cmake -DRESOURCE_SCRIPT=... -DICON_DIR=... -DWORK_DIR=... -P CheckResourceScript.cmake

find_program(WINDRES x86_64-w64-mingw32-windres)
if(NOT WINDRES)
    message(FATAL_ERROR "x86_64-w64-mingw32-windres not found (package binutils-mingw-w64-x86-64)")
endif()
# The MinGW compiler is not needed: the host's C preprocessor reads the script.
find_program(PREPROCESSOR cpp)
if(NOT PREPROCESSOR)
    message(FATAL_ERROR "cpp not found")
endif()

get_filename_component(script_dir ${RESOURCE_SCRIPT} DIRECTORY)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(object ${WORK_DIR}/Holvaster_rc.o)

execute_process(
    COMMAND ${WINDRES} --preprocessor=${PREPROCESSOR} -I ${ICON_DIR} -I ${script_dir}
            -i ${RESOURCE_SCRIPT} -o ${object} -O coff
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS ${object})
    message(FATAL_ERROR "windres failed:\n${output}")
endif()

execute_process(
    COMMAND ${WINDRES} -J coff -i ${object} -O rc -o ${WORK_DIR}/decompiled.rc
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windres cannot read its own object back:\n${output}")
endif()
file(READ ${WORK_DIR}/decompiled.rc decompiled)

set(failed FALSE)
function(expect what regex)
    if(NOT decompiled MATCHES "${regex}")
        message(SEND_ERROR "missing ${what}: ${regex}")
        set(failed TRUE PARENT_SCOPE)
    endif()
endfunction()

# The icon group: twelve images, in order, with their sizes (octal, 0 for 256) and depths.
set(group "Has 12 elements\\.[^\n]*\n[^\n]*width height colors pad[^\n]*")
foreach(image IN ITEMS 100:8 060:8 040:8 030:8 020:8
                       000:32 200:32 100:32 060:32 040:32 030:32 020:32)
    string(REPLACE ":" ";" image ${image})
    list(GET image 0 edge)
    list(GET image 1 bits)
    string(APPEND group "\n *\"\\\\${edge}\\\\${edge}\\\\000\\\\000\", 1, ${bits},[^\n]*")
endforeach()
set(group_header "\"MAINICON\" 14 /\\* RT_GROUP_ICON \\*/\nBEGIN\n[^\n]*")
expect("icon group MAINICON of twelve images" "${group_header}${group}")
expect("file version" "FILEVERSION 1, 0, 0, 0\n")
expect("product version" "PRODUCTVERSION 1, 0, 0, 0\n")
expect("operating system" "FILEOS 0x4\n")
expect("file type" "FILETYPE 0x1\n")
expect("string table" "BLOCK \"040904E4\"")
expect("description" "VALUE \"FileDescription\", \"Holvaster\"\n")
expect("product name" "VALUE \"ProductName\", \"Holvaster\"\n")
expect("file version string" "VALUE \"FileVersion\", \"1\\.0\\.0\\.0\"\n")
expect("product version string" "VALUE \"ProductVersion\", \"1\\.0\\.0\\.0\"\n")
expect("program id" "VALUE \"ProgramID\", \"com\\.example\\.Holvaster\"\n")
expect("translation" "VALUE \"Translation\", 0x409, 1252\n")
expect("manifest" "\n1 24 /\\* RT_MANIFEST \\*/\nBEGIN\n  \"<\\?xml [^\n]*\n[^\n]*<assembly ")
expect("per-monitor awareness" ">PerMonitorV2</dpiAwareness>")

if(failed)
    message(FATAL_ERROR "the compiled resources are incomplete; see ${WORK_DIR}/decompiled.rc")
endif()
