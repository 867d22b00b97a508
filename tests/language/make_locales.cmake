# Makes the locales the language tests run under, de_DE.UTF-8, en_US.UTF-8 and fr_FR.UTF-8, in a
# private folder of the build that the tests hand to the C library as LOCPATH: no root is needed
# and the system's locales stay as they are. A locale made before is kept.
#
#   cmake -DFOLDER=... -P make_locales.cmake
if(NOT DEFINED FOLDER)
    message(FATAL_ERROR "make_locales.cmake needs -DFOLDER=...")
endif()
find_program(LOCALEDEF localedef REQUIRED)
foreach(locale de_DE en_US fr_FR)
    set(target "${FOLDER}/${locale}.UTF-8")
    if(EXISTS "${target}/LC_MESSAGES" AND EXISTS "${target}/LC_CTYPE")
        continue()
    endif()
    file(MAKE_DIRECTORY "${FOLDER}")
    execute_process(COMMAND ${LOCALEDEF} --quiet -i ${locale} -f UTF-8 "${target}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "localedef could not make ${locale}.UTF-8 (is the package locales installed?)")
    endif()
endforeach()
