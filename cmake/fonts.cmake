# Finds the system's fonts and writes their paths to font_paths.h. They are listed in the order of sw::Font.
set(font_folders /usr/share/fonts /usr/local/share/fonts /usr/share/fonts-materialdesignicons-webfont)
set(font_subfolders truetype/quicksand opentype/inter truetype/dejavu truetype/materialdesignicons-webfont css TTF OTF)

set(font_paths "")
foreach(file Quicksand-Bold.ttf Inter-Regular.otf Inter-SemiBold.otf Inter-Bold.otf DejaVuSansMono.ttf
        materialdesignicons-webfont.ttf DejaVuMathTeXGyre.ttf)
    find_file(FONT_${file} ${file} PATHS ${font_folders} PATH_SUFFIXES ${font_subfolders} REQUIRED)
    string(APPEND font_paths "\"${FONT_${file}}\", ")
endforeach()
find_file(ICON_NAMES materialdesignicons.min.css PATHS ${font_folders} PATH_SUFFIXES ${font_subfolders} REQUIRED)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/font_paths.h CONTENT [[
#pragma once
namespace sw {
inline constexpr const char* fontPaths[] = {@font_paths@};
inline constexpr const char* iconNamesPath = "@ICON_NAMES@";
}
]] @ONLY)
set_source_files_properties(src/engine/render/font.cpp PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/generated)
