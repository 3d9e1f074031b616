# SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
# SPDX-License-Identifier: GPL-3.0-or-later

# Where the window's QML modules that are loaded on first use are installed, and where the
# window looks for them relative to itself (app/window_main.cpp).
set(KWITOMAT_QML_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/kwitomat/qml)
set(KWITOMAT_WINDOW_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kwitomat)
file(RELATIVE_PATH KWITOMAT_QML_FROM_WINDOW ${CMAKE_INSTALL_PREFIX}/${KWITOMAT_WINDOW_INSTALL_DIR}
    ${CMAKE_INSTALL_PREFIX}/${KWITOMAT_QML_INSTALL_DIR})

# kwitomat_add_qml_module(<target> URI <uri> [LOADED_ON_FIRST_USE] [SOURCES ...] [QML_FILES ...]
#                         [RESOURCES ...] [DEPENDENCIES ...])
# One QML module of the window, in the folder of the calling CMakeLists.txt. Every module's
# qmldir and type information land under <build>/qml/<uri as a path>, where the QML tooling
# (qmllint, qmlcachegen) and the other modules find them.
#
# By default the module is a static library linked into the programs, its plugin imported by
# ui/qml_modules.h; the engine finds it in the resources (qrc:/<uri as a path>).
# LOADED_ON_FIRST_USE makes <target> a static library for the tests that call its C++ directly
# and <target>_plugin a shared plugin beside the qmldir, which the window does not link: the
# engine loads it, and the libraries it links, when a screen first imports the module. It is
# installed under KWITOMAT_QML_INSTALL_DIR.
function(kwitomat_add_qml_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "LOADED_ON_FIRST_USE" "URI" "")
    string(REPLACE "." "/" module_path ${arg_URI})
    string(REPLACE "." "_" plugin_class ${arg_URI})
    set(output_dir ${CMAKE_BINARY_DIR}/qml/${module_path})
    qt_add_library(${target} STATIC)
    if(arg_LOADED_ON_FIRST_USE)
        # Made here: Qt would make the plugin of a static library static too.
        add_library(${target}_plugin MODULE)
        set_target_properties(${target}_plugin PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${output_dir})
        qt_add_qml_module(${target}
            URI ${arg_URI}
            VERSION 1.0
            PLUGIN_TARGET ${target}_plugin
            OUTPUT_DIRECTORY ${output_dir}
            ${arg_UNPARSED_ARGUMENTS})
        # Everything the plugin uses is in the libraries it links, not in the program that
        # loads it: a symbol missing there would only show when the preview first opens.
        target_link_options(${target}_plugin PRIVATE "LINKER:--no-undefined")
        install(TARGETS ${target}_plugin LIBRARY DESTINATION ${KWITOMAT_QML_INSTALL_DIR}/${module_path})
        install(FILES ${output_dir}/qmldir DESTINATION ${KWITOMAT_QML_INSTALL_DIR}/${module_path})
    else()
        qt_add_qml_module(${target}
            URI ${arg_URI}
            VERSION 1.0
            PLUGIN_TARGET ${target}
            OUTPUT_DIRECTORY ${output_dir}
            ${arg_UNPARSED_ARGUMENTS})
        # Linked into the binary, the plugin class must be a static plugin so that
        # Q_IMPORT_QML_PLUGIN (ui/qml_modules.h) finds it.
        set_source_files_properties(
            ${CMAKE_CURRENT_BINARY_DIR}/${target}_${plugin_class}Plugin.cpp
            PROPERTIES COMPILE_DEFINITIONS QT_STATICPLUGIN)
    endif()
    # Qt 6.4's generated type registration includes each QML-facing header by its file name
    # alone; the module's own folder is the one place those headers are found. Everything else
    # is included by its path from src/.
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
