# Runs wxrc for one resource group and makes its registration quiet when repeated.
# wxrc names every in-memory file after its output file, so the output is first
# written under the bare group name ("resources$imagenes_Logo_logo.gif").

file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
    COMMAND ${WXRC} -c -n ${FUNCTION} -o ${WORK_DIR}/${GROUP} ${XRC}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "wxrc failed on ${XRC}")
endif()
file(READ ${WORK_DIR}/${GROUP} code)

# Registering a group a second time would make the memory file system log an
# error for every file it already holds and load the resource file twice: a
# group that is already registered is left as it is.
set(opening "void ${FUNCTION}()\n{\n")
set(guard "    // Already registered: adding the same files again would only log errors.\n    {\n        wxFileSystem registered;\n        if (wxFSFile* resourceFile = registered.OpenFile(wxT(\"memory:XRC_resource/${GROUP}$${XRC}\"))) {\n            delete resourceFile;\n            return;\n        }\n    }\n")
string(FIND "${code}" "${opening}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "wxrc output for ${XRC} has no function ${FUNCTION}")
endif()
string(REPLACE "${opening}" "${opening}${guard}" code "${code}")
string(FIND "${code}" "XRC_resource/${GROUP}$${XRC}\"), xml_res_file" named)
if(named EQUAL -1)
    message(FATAL_ERROR "wxrc output for ${XRC} does not name its files after the group ${GROUP}")
endif()
file(WRITE ${OUTPUT}.tmp "${code}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
