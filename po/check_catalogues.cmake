# The catalogue check: the template extracted anew from the sources holds the same messages as the
# committed rondara.pot, and every catalogue of LANGUAGES translates each of them, with nothing
# fuzzy, untranslated or left over, in a form msgfmt --check accepts (format directives kept, the
# plural rule sound), in UTF-8 and with a Plural-Forms header. The access letters are checked on
# the real menus and boxes by the language tests. Any German text added to the
# code without its entries fails here; `cmake --build build --target pot` then updates the
# template, and msgmerge brings the catalogues up to it.
foreach(variable SOURCE_DIR WORK_DIR UIC XGETTEXT VERSION MSGFMT MSGCMP TEMPLATE LANGUAGES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_catalogues.cmake needs -D${variable}=...")
    endif()
endforeach()

set(fresh "${WORK_DIR}/fresh.pot")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR}/forms
        -DOUTPUT=${fresh} -DUIC=${UIC} -DXGETTEXT=${XGETTEXT} -DVERSION=${VERSION}
        -P ${CMAKE_CURRENT_LIST_DIR}/extract_template.cmake
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The template could not be extracted")
endif()

set(faults "")
# msgcmp DEFINITIONS REFERENCE: every message of REFERENCE is in DEFINITIONS (translated, unless
# untranslated ones count).
function(compare definitions reference what)
    execute_process(COMMAND ${MSGCMP} ${ARGN} "${definitions}" "${reference}"
        RESULT_VARIABLE failed ERROR_VARIABLE report)
    if(failed)
        message("${report}")
        set(faults "${faults}\n  ${what}" PARENT_SCOPE)
    endif()
endfunction()

compare("${TEMPLATE}" "${fresh}" "texts in the code that po/rondara.pot lacks (build the target pot)"
    --use-untranslated)
compare("${fresh}" "${TEMPLATE}" "texts in po/rondara.pot that the code no longer has (build the target pot)"
    --use-untranslated)
foreach(language IN LISTS LANGUAGES)
    set(catalogue "${CMAKE_CURRENT_LIST_DIR}/${language}.po")
    compare("${catalogue}" "${fresh}" "texts of the code that po/${language}.po does not translate")
    compare("${fresh}" "${catalogue}" "texts in po/${language}.po that the code no longer has"
        --use-untranslated)
    execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null "${catalogue}"
        RESULT_VARIABLE failed OUTPUT_VARIABLE statistics ERROR_VARIABLE statistics)
    message("po/${language}.po: ${statistics}")
    if(failed OR statistics MATCHES "untranslated|fuzzy")
        set(faults "${faults}\n  po/${language}.po is not complete and clean for msgfmt --check")
    endif()
    # The game reads the catalogue itself: UTF-8, and a rule for the plural forms that msgfmt
    # --check has evaluated for every number up to its limit.
    file(READ "${catalogue}" text)
    if(NOT text MATCHES "\"Content-Type: text/plain; charset=UTF-8\\\\n\"")
        set(faults "${faults}\n  po/${language}.po is not in UTF-8")
    endif()
    if(NOT text MATCHES "\"Plural-Forms: nplurals=[0-9]+; plural=")
        set(faults "${faults}\n  po/${language}.po has no Plural-Forms header")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "The catalogues do not match the code:${faults}")
endif()
