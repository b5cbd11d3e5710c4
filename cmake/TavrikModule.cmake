# Every folder of platform/ and game/ is one static library whose sources are the .cpp files
# found under it. Adding a file to a folder is all it takes to build it.
function(tavrik_module name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    set(options)
    set(multi DEPENDS EXCLUDE)
    cmake_parse_arguments(MOD "${options}" "" "${multi}" ${ARGN})
    foreach(pattern IN LISTS MOD_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${MOD_DEPENDS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${MOD_DEPENDS})
    endif()
endfunction()

# One test executable per folder under tests/, registered with ctest under the names GoogleTest
# gives its cases (a parameterised case is named by its generator or its index, never by its
# printed value, so `ctest -R` with a name from one run finds it in the next).
#
# Each build tree's tests keep their scratch files in its own TMPDIR, so the suites of two
# checkouts run at once on one machine never share a folder.
#
# WINDOW_TESTS <ctest name> <gtest filter>: the cases that need a real window. When xvfb-run is
# there they run together on a virtual display under that one ctest name, where a missing display
# fails them (TAVRIK_REQUIRE_DISPLAY) instead of skipping them; elsewhere they are listed with the
# rest and skip without a display.
#
# SESSION_TESTS <ctest name> <gtest filter>: the cases that need a desktop session (a display, a
# session bus of their own and the notification daemon). Run the same way under xvfb-run and
# dbus-run-session when those and dunst are there, failing instead of skipping
# (TAVRIK_REQUIRE_NOTIFICATIONS).
function(tavrik_test name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    cmake_parse_arguments(T "" "" "DEPENDS;WINDOW_TESTS;SESSION_TESTS" ${ARGN})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${T_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE TAVRIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set(scratch "${CMAKE_BINARY_DIR}/test-tmp")
    file(MAKE_DIRECTORY "${scratch}")
    set(separate "")
    if(T_WINDOW_TESTS AND TAVRIK_XVFB_RUN)
        list(GET T_WINDOW_TESTS 0 window_test)
        list(GET T_WINDOW_TESTS 1 window_filter)
        list(APPEND separate "${window_filter}")
        add_test(NAME ${window_test}
                 COMMAND ${TAVRIK_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                         $<TARGET_FILE:${name}> --gtest_filter=${window_filter})
        # The longest tests of the suite, so they start first; two xvfb-run -a started at once
        # can pick the same display number, so one at a time.
        set_tests_properties(${window_test} PROPERTIES TIMEOUT 300 COST 1000 RESOURCE_LOCK xvfb
                             ENVIRONMENT "TAVRIK_REQUIRE_DISPLAY=1;TMPDIR=${scratch}")
    endif()
    if(T_SESSION_TESTS AND TAVRIK_XVFB_RUN AND TAVRIK_DBUS_RUN_SESSION AND TAVRIK_DUNST)
        list(GET T_SESSION_TESTS 0 session_test)
        list(GET T_SESSION_TESTS 1 session_filter)
        list(APPEND separate "${session_filter}")
        add_test(NAME ${session_test}
                 COMMAND ${TAVRIK_XVFB_RUN} -a -s "-screen 0 640x480x24" ${TAVRIK_DBUS_RUN_SESSION}
                         -- $<TARGET_FILE:${name}> --gtest_filter=${session_filter})
        set_tests_properties(${session_test} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb
                             ENVIRONMENT "TAVRIK_REQUIRE_NOTIFICATIONS=1;TMPDIR=${scratch}")
    endif()
    set(filter "")
    if(separate)
        list(JOIN separate ":" filter)
        set(filter "-${filter}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TRUE TEST_FILTER "${filter}"
                         PROPERTIES TIMEOUT 300 ENVIRONMENT "TMPDIR=${scratch}")
endfunction()
