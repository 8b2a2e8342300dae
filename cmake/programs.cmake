# Programs find their packaged resources in the folder "assets" beside them.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets SYMBOLIC)

function(sparkwheel_program name source)
    add_executable(${name} ${source})
    sparkwheel_use_flavour(${name} plain)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

sparkwheel_program(sparkwheel-sandbox src/sandbox/sandbox_main.cpp sandbox)
sparkwheel_program(sparkwheel src/app/main.cpp app)
sparkwheel_program(sparkwheel-play src/app/play/play_main.cpp app)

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
endif()
