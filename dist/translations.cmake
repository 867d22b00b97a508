# The desktop entry's and the metainfo's texts in every language, read from
# po/desktop-translations.txt (blocks "[ll]" of "key=value" lines), and the metainfo's list of
# languages with the share of each catalogue that is translated. Sets, for the two templates:
#   RONDARA_DESKTOP_TRANSLATIONS  the entry's GenericName[ll], Comment[ll] and Keywords[ll] lines
#   RONDARA_METAINFO_SUMMARIES    <summary xml:lang="ll"> elements
#   RONDARA_METAINFO_P1, _P2      each description paragraph in English, then in every language
#   RONDARA_METAINFO_LANGUAGES    <lang> elements, German (the program's own) first
# English is the untagged default; German's comment comes from the version record.
set(translations_file "${PROJECT_SOURCE_DIR}/po/desktop-translations.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${translations_file}")
file(STRINGS "${translations_file}" lines ENCODING UTF-8)

function(rondara_xml_escape text variable)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

set(block_languages "")
set(language "")
foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    elseif(line MATCHES "^\\[([A-Za-z_@]+)\\]$")
        set(language "${CMAKE_MATCH_1}")
        list(APPEND block_languages "${language}")
    elseif(line MATCHES "^([A-Za-z0-9]+)=(.*)$" AND NOT language STREQUAL "")
        set(text_${language}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    else()
        message(FATAL_ERROR "po/desktop-translations.txt: cannot read \"${line}\"")
    endif()
endforeach()
set(text_de_Comment "${RONDARA_Comments}")

set(RONDARA_DESKTOP_TRANSLATIONS "")
set(RONDARA_METAINFO_SUMMARIES "")
foreach(part p1 p2)
    rondara_xml_escape("${text_en_${part}}" escaped)
    set(paragraphs_${part} "    <p>\n      ${escaped}\n    </p>")
endforeach()
foreach(language IN LISTS block_languages)
    if(language STREQUAL "en")
        continue()
    endif()
    foreach(key GenericName Comment Keywords)
        if(NOT DEFINED text_${language}_${key})
            message(FATAL_ERROR "po/desktop-translations.txt: [${language}] lacks ${key}")
        endif()
        string(APPEND RONDARA_DESKTOP_TRANSLATIONS "${key}[${language}]=${text_${language}_${key}}\n")
    endforeach()
    rondara_xml_escape("${text_${language}_Comment}" escaped)
    string(APPEND RONDARA_METAINFO_SUMMARIES
        "\n  <summary xml:lang=\"${language}\">${escaped}</summary>")
    foreach(part p1 p2)
        rondara_xml_escape("${text_${language}_${part}}" escaped)
        string(APPEND paragraphs_${part}
            "\n    <p xml:lang=\"${language}\">\n      ${escaped}\n    </p>")
    endforeach()
endforeach()
string(REGEX REPLACE "\n$" "" RONDARA_DESKTOP_TRANSLATIONS "${RONDARA_DESKTOP_TRANSLATIONS}")
set(RONDARA_METAINFO_P1 "${paragraphs_p1}")
set(RONDARA_METAINFO_P2 "${paragraphs_p2}")

# The share of each catalogue's messages that is translated, as msgfmt counts them.
set(RONDARA_METAINFO_LANGUAGES "    <lang>de</lang>")
foreach(language IN LISTS RONDARA_LANGUAGES)
    set(catalogue "${PROJECT_SOURCE_DIR}/po/${language}.po")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${catalogue}")
    execute_process(COMMAND ${GETTEXT_MSGFMT_EXECUTABLE} --statistics -o /dev/null "${catalogue}"
        ERROR_VARIABLE statistics OUTPUT_QUIET)
    set(counts "")
    foreach(kind translated fuzzy untranslated)
        set(${kind} 0)
        if(statistics MATCHES "([0-9]+) ${kind}")
            set(${kind} ${CMAKE_MATCH_1})
        endif()
    endforeach()
    math(EXPR total "${translated} + ${fuzzy} + ${untranslated}")
    if(total EQUAL 0)
        continue()
    endif()
    math(EXPR percentage "100 * ${translated} / ${total}")
    string(APPEND RONDARA_METAINFO_LANGUAGES
        "\n    <lang percentage=\"${percentage}\">${language}</lang>")
endforeach()
