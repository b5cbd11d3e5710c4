# ctest's InstallFindsItsContent: installs the build into a scratch prefix outside the build and
# source trees, then runs the installed game from there with nothing pointing it at the checkout.
# It must find its content beside itself: every sound the recipes render, and a bout that boots
# and plays without a missing resource.
#   cmake -DBUILD_DIR=<build tree> -DSOURCE_DIR=<checkout> -P InstallCheck.cmake
# Not $TMPDIR: ctest points that into the build tree, where a game would still find the checkout.
string(RANDOM LENGTH 10 tag)
set(prefix "/tmp/tavrik-install-check-${tag}")

function(fail what)
    
# The window comes from the installed module, not the build's: a screenshot on the display ctest
# gave this check (it runs under xvfb-run where that is there).
if(DEFINED ENV{DISPLAY})
    # libdbus, which SDL's video loads, keeps one allocation past the end of the process
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=TAVRIK_CONTENT
                            "LSAN_OPTIONS=suppressions=${SOURCE_DIR}/tests/app/lsan.supp:print_suppressions=0"
                            "${prefix}/bin/tavrik" --screenshot "${prefix}/shot.png" --frames 2
                            --data-dir "${prefix}/data"
                    WORKING_DIRECTORY "${prefix}" TIMEOUT 120
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${prefix}/shot.png")
        fail("the installed tavrik --screenshot failed (${rc}): ${out}${err}")
    endif()
endif()
file(REMOVE_RECURSE "${prefix}")
    message(FATAL_ERROR "${what}")
endfunction()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("cmake --install failed (${rc}): ${err}")
endif()
foreach(installed bin/tavrik lib/tavrik/libtavrik_window.so lib/tavrik/libtavrik_http.so
                  share/tavrik/content/settings
                  share/tavrik/content/fighter)
    if(NOT EXISTS "${prefix}/${installed}")
        fail("the install has no ${installed}")
    endif()
endforeach()

file(READ "${SOURCE_DIR}/content/sounds/SoundRecipes.json" recipes)
string(JSON count LENGTH "${recipes}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name MEMBER "${recipes}" ${i})
    if(NOT EXISTS "${prefix}/share/tavrik/content/sounds/${name}.wav")
        fail("the install has no sound ${name}.wav")
    endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=TAVRIK_CONTENT
                        "${prefix}/bin/tavrik" sim --seconds 2 --data-dir "${prefix}/data" --trace -
                WORKING_DIRECTORY "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE trace ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("the installed tavrik sim failed (${rc}): ${err}")
endif()
if(NOT trace MATCHES "\"end\":\\{")
    fail("the installed tavrik sim wrote no end line:\n${trace}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]*\"log\":\"(warning|error)\"[^\n]*" complaints "${trace}")
if(complaints)
    string(REPLACE ";" "\n" complaints "${complaints}")
    fail("the installed game complained:\n${complaints}")
endif()

# The window comes from the installed module, not the build's: a screenshot on the display ctest
# gave this check (it runs under xvfb-run where that is there).
if(DEFINED ENV{DISPLAY})
    # libdbus, which SDL's video loads, keeps one allocation past the end of the process
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=TAVRIK_CONTENT
                            "LSAN_OPTIONS=suppressions=${SOURCE_DIR}/tests/app/lsan.supp:print_suppressions=0"
                            "${prefix}/bin/tavrik" --screenshot "${prefix}/shot.png" --frames 2
                            --data-dir "${prefix}/data"
                    WORKING_DIRECTORY "${prefix}" TIMEOUT 120
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${prefix}/shot.png")
        fail("the installed tavrik --screenshot failed (${rc}): ${out}${err}")
    endif()
endif()
file(REMOVE_RECURSE "${prefix}")
