# Targets share a precompiled header only when their flags agree, so there is one per flavour:
#   plain  most code
#   hot    code that runs every frame; optimised under the sanitizers too, which keeps long play-throughs short
#   test   adds GoogleTest
function(sparkwheel_flavour flavour)
    add_library(${flavour}_flags INTERFACE)
    target_include_directories(${flavour}_flags INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${flavour}_flags INTERFACE fmt::fmt Threads::Threads)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${flavour}_header OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(${flavour}_header PRIVATE ${flavour}_flags)
    target_precompile_headers(${flavour}_header PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h ${ARGN})
endfunction()

function(sparkwheel_use_flavour target flavour)
    target_link_libraries(${target} PRIVATE ${flavour}_flags)
    target_precompile_headers(${target} REUSE_FROM ${flavour}_header)
endfunction()

sparkwheel_flavour(plain)
sparkwheel_flavour(hot)
if(SPARKWHEEL_SANITIZE OR SPARKWHEEL_SANITIZE_THREADS)
    target_compile_options(hot_flags INTERFACE -O1)
endif()

if(SPARKWHEEL_TESTS)
    sparkwheel_flavour(test <gmock/gmock.h> <gtest/gtest.h>)
    target_include_directories(test_flags INTERFACE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_flags INTERFACE GTest::gmock GTest::gtest)

    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
    add_library(test_support STATIC ${sources})
    sparkwheel_use_flavour(test_support test)
    target_link_libraries(test_support PUBLIC engine)
endif()

# A static library of the sources below `folder`, or a bare carrier of dependencies when there are none.
# Files named *main.cpp belong to programs.
function(sparkwheel_library name folder flavour)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "[/_]main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        sparkwheel_use_flavour(${name} ${flavour})
    else()
        add_library(${name} INTERFACE)
    endif()
    target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

# The module in src/<folder>. With its name being the folder's with "_" for "/", this makes
#   <name>           its library
#   <name>_fixtures  tests/support/<folder>, for its own tests and those of the modules above it
#   <name>_tests     tests/<folder>; each test runs in a process of its own and carries the label <name>
function(sparkwheel_module folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "HOT" "" "USES;LIBRARIES;TESTS_USE")
    string(REPLACE "/" "_" name ${folder})
    set(flavour plain)
    if(arg_HOT)
        set(flavour hot)
    endif()
    sparkwheel_library(${name} src/${folder} ${flavour} ${arg_USES})
    get_target_property(kind ${name} TYPE)
    if(arg_LIBRARIES AND kind STREQUAL "STATIC_LIBRARY")
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    endif()
    if(NOT SPARKWHEEL_TESTS)
        return()
    endif()

    set(below ${arg_USES} ${arg_TESTS_USE})
    list(TRANSFORM below APPEND _fixtures)
    sparkwheel_library(${name}_fixtures tests/support/${folder} test ${name} ${below} test_support)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(sources)
        add_executable(${name}_tests ${sources})
        sparkwheel_use_flavour(${name}_tests test)
        target_link_libraries(${name}_tests PRIVATE ${name}_fixtures)
        gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
            NO_PRETTY_VALUES PROPERTIES LABELS ${name})
    endif()
endfunction()
