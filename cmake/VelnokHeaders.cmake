# Each library's headers are seen only by the targets that link it. Every library gets an
# include directory of its own in the build tree, holding one forwarding header for each of
# its headers under the name code uses ("mission/records.h"); src/ itself is on no include
# path. A file that includes a header of a library its target does not link fails to compile.

# velnok_headers(<target> <folder> [PUBLIC <header>...] [PRIVATE <header>...])
# PUBLIC headers are seen by <target> and whatever links it, PRIVATE ones by <target>'s own
# sources only; both are included as "<folder>/<header>". An INTERFACE library takes only
# PUBLIC headers. Once per target: each call replaces what the target's directories hold.
function(velnok_headers target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC;PRIVATE")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(public_scope INTERFACE)
    else()
        set(public_scope PUBLIC)
    endif()
    foreach(scope IN ITEMS PUBLIC PRIVATE)
        string(TOLOWER ${scope} kind)
        set(root ${PROJECT_BINARY_DIR}/include/${target}-${kind})
        set(names "")
        foreach(header IN LISTS arg_${scope})
            cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                OUTPUT_VARIABLE source)
            cmake_path(GET source FILENAME name)
            list(APPEND names ${name})
            # A forwarding header rather than a copy: compiler messages and editors lead to
            # the real file, and editing it needs no new configure run.
            file(CONFIGURE OUTPUT ${root}/${folder}/${name}
                CONTENT "#pragma once\n#include \"${source}\"\n")
        endforeach()
        # A header taken off the list must not stay visible.
        file(GLOB_RECURSE staged LIST_DIRECTORIES false ${root}/*)
        foreach(file IN LISTS staged)
            cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${root}/${folder} OUTPUT_VARIABLE name)
            if(NOT name IN_LIST names)
                file(REMOVE ${file})
            endif()
        endforeach()
        if(names AND scope STREQUAL "PUBLIC")
            target_include_directories(${target} ${public_scope} $<BUILD_INTERFACE:${root}>)
        elseif(names)
            target_include_directories(${target} PRIVATE ${root})
        endif()
    endforeach()
endfunction()
