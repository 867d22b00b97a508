# Extracts the German texts of the program into a gettext template: every Tr, TrN, TrNoop, QTr and
# QTrN call in the program's sources (TrN and QTrN with their two German forms), and every
# translatable string of its forms. A form is read through the code uic makes of it with QTr as its
# translation function, written under the form's own name into a scratch folder that xgettext
# searches before the sources, so that the template names the form. Locations name the file alone,
# so that moving a line leaves the template as it is.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DOUTPUT=... -DUIC=... -DXGETTEXT=... -DVERSION=...
#         -P extract_template.cmake
foreach(variable SOURCE_DIR WORK_DIR OUTPUT UIC XGETTEXT VERSION)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "extract_template.cmake needs -D${variable}=...")
    endif()
endforeach()

set(program_folders engine highscore language sound help widgets desktop application ui)
set(patterns Rondara.cpp)
foreach(folder IN LISTS program_folders)
    list(APPEND patterns ${folder}/*.cpp ${folder}/*.h ${folder}/*.ui)
endforeach()
list(TRANSFORM patterns PREPEND "${SOURCE_DIR}/")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false ${patterns})
list(SORT files)

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(file IN LISTS files)
    if(file MATCHES "\\.ui$")
        get_filename_component(folder "${WORK_DIR}/${file}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        execute_process(COMMAND "${UIC}" -tr QTr -o "${WORK_DIR}/${file}" "${SOURCE_DIR}/${file}"
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "uic failed on ${file}")
        endif()
    endif()
endforeach()

execute_process(
    COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8
        --keyword=Tr --keyword=TrNoop --keyword=QTr --keyword=TrN:1,2 --keyword=QTrN:1,2
        --add-comments=TRANSLATORS: --add-location=file --sort-by-file
        --package-name=rondara --package-version=${VERSION}
        --msgid-bugs-address=spiele@rondara.de
        --directory=${WORK_DIR} --directory=${SOURCE_DIR}
        --output=${OUTPUT} ${files}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "xgettext failed")
endif()
