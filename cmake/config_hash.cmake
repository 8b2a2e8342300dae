# Writes the MD5 of the framework's packaged configuration to packaged_config_hash.h, again whenever that changes.
set(packaged_config ${PROJECT_SOURCE_DIR}/assets/Core/config.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaged_config})
file(MD5 ${packaged_config} packaged_config_hash)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/packaged_config_hash.h CONTENT [[
#pragma once
namespace sw::Halvex {
inline constexpr const char* packagedConfigHash = "@packaged_config_hash@";
}
]] @ONLY)
set_source_files_properties(src/framework/config/config_hash.cpp
    PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/generated)
