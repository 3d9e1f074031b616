# kwitomat_add_qml_module(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...]
#                         [DEPENDENCIES ...])
# One QML module of the window as a static library linked into the programs, in the folder of
# the calling CMakeLists.txt. Every module's qmldir and type information land under
# <build>/qml/<uri as a path>, where the QML tooling (qmllint, qmlcachegen) and the other modules
# find them; at run time the engine finds the module in the resources (qrc:/<uri as a path>).
function(kwitomat_add_qml_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "")
    string(REPLACE "." "/" module_path ${arg_URI})
    string(REPLACE "." "_" plugin_class ${arg_URI})
    qt_add_library(${target} STATIC)
    qt_add_qml_module(${target}
        URI ${arg_URI}
        VERSION 1.0
        PLUGIN_TARGET ${target}
        OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${module_path}
        ${arg_UNPARSED_ARGUMENTS})
    # Linked into the binary, the plugin class must be a static plugin so that
    # Q_IMPORT_QML_PLUGIN (ui/qml_modules.h) finds it.
    set_source_files_properties(
        ${CMAKE_CURRENT_BINARY_DIR}/${target}_${plugin_class}Plugin.cpp
        PROPERTIES COMPILE_DEFINITIONS QT_STATICPLUGIN)
    # Qt 6.4's generated type registration includes each QML-facing header by its file name
    # alone; the module's own folder is the one place those headers are found. Everything else
    # is included by its path from src/.
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
