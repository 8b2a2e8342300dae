# Programs find their packaged resources in the folder "assets" beside them.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets SYMBOLIC)

function(sparkwheel_program name source)
    add_executable(${name} ${source})
    sparkwheel_use_flavour(${name} plain)
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

sparkwheel_program(sparkwheel-sandbox src/sandbox/sandbox_main.cpp sandbox)
