# Programs find their packaged resources in the folder "assets" beside them.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets SYMBOLIC)

function(sparkwheel_program name sources)
    add_executable(${name} ${sources})
    sparkwheel_use_flavour(${name} plain)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

sparkwheel_program(sparkwheel-sandbox src/sandbox/sandbox_main.cpp sandbox)
sparkwheel_program(sparkwheel src/app/main.cpp app)
sparkwheel_program(sparkwheel-play src/app/play/play_main.cpp app)

file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
# The banner and the icon that the GIF figures decode are written as the tests write theirs.
list(APPEND bench_sources ${PROJECT_SOURCE_DIR}/tests/support/gif_writer.cpp)
# The benchmark counts allocations by replacing `new`, which the sanitizers replace too: under them it is only
# compiled, so that the build of the tests also fails where the benchmark no longer compiles.
if(NOT SPARKWHEEL_SANITIZE AND NOT SPARKWHEEL_SANITIZE_THREADS)
    sparkwheel_program(sparkwheel-bench "${bench_sources}" app PkgConfig::Sdl PkgConfig::Gles)
    set(bench_target sparkwheel-bench)
else()
    add_library(sparkwheel-bench-sources OBJECT ${bench_sources})
    sparkwheel_use_flavour(sparkwheel-bench-sources plain)
    target_link_libraries(sparkwheel-bench-sources PRIVATE app PkgConfig::Sdl PkgConfig::Gles)
    set(bench_target sparkwheel-bench-sources)
endif()
target_include_directories(${bench_target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)

if(SPARKWHEEL_TESTS)
    file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/play/*.play)
    foreach(script ${scripts})
        cmake_path(GET script STEM name)
        # A first line such as "#! --scene production" gives the script its options.
        file(STRINGS ${script} options REGEX "^#! " LIMIT_COUNT 1)
        string(REPLACE "#! " "" options "${options}")
        separate_arguments(options)
        add_test(NAME play.${name} COMMAND sparkwheel-play ${options} ${script})
        set_tests_properties(play.${name} PROPERTIES LABELS play)
    endforeach()
    add_custom_target(play_tests DEPENDS sparkwheel-play)
    # Some of the application's tests run the play driver as a program of its own.
    add_dependencies(app_tests sparkwheel-play)
endif()

if(SPARKWHEEL_TESTS)
    # As tests, the fuzzers only replay their corpus. ./dev fuzz lets one search.
    add_custom_target(fuzz_tests)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
    foreach(source ${fuzzers})
        cmake_path(GET source STEM target)
        string(REPLACE "_fuzz" "" name ${target})
        sparkwheel_program(${target} ${source} app)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzz_tests ${target})
        file(GLOB corpus CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}/*)
        add_test(NAME fuzz.${name} COMMAND ${target} ${corpus})
        set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
    endforeach()
endif()

