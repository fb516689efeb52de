# What `cmake --install` lays out beside the program: the print module it loads on the first
# print, the menu entry, the icon in every size the desktop asks for, and the data software
# centres read. The help and the window icons are compiled into the program.

include(GNUInstallDirs)

# Where the program looks for it, relative to itself (src/platform sets the folder).
get_target_property(velnok_print_module_dir velnok_print VELNOK_INSTALL_DIR)
install(TARGETS velnok_print LIBRARY DESTINATION ${velnok_print_module_dir})

# VELNOK_APP_ID (set at the top) names the menu entry, the icon and the metainfo, so they
# find each other and the running program finds them.
set(velnok_desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
set(velnok_icon_dir ${PROJECT_SOURCE_DIR}/resources/icons)

install(FILES ${velnok_desktop_dir}/${VELNOK_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${velnok_desktop_dir}/${VELNOK_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The type of mission files, so that the file manager opens them with the menu entry.
install(FILES ${velnok_desktop_dir}/${VELNOK_APP_ID}.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(VELNOK_ICON_SIZES 16 32 48 64 128 256)
foreach(size IN LISTS VELNOK_ICON_SIZES)
    install(FILES ${velnok_icon_dir}/velnok-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${VELNOK_APP_ID}.png)
endforeach()
install(FILES ${velnok_icon_dir}/velnok.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${VELNOK_APP_ID}.svg)

# The man pages, compressed as Debian's policy asks (man reads them either way), built
# reproducibly: gzip -n keeps no name or time.
find_program(VELNOK_GZIP gzip REQUIRED)
set(velnok_man_pages "")
foreach(page IN ITEMS velnok.1 velnok-tool.1)
    set(source ${PROJECT_SOURCE_DIR}/resources/man/${page})
    set(copy ${PROJECT_BINARY_DIR}/man/${page})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${VELNOK_GZIP} -9nf ${copy}
        DEPENDS ${source}
        COMMENT "Compressing the man page ${page}")
    list(APPEND velnok_man_pages ${copy}.gz)
endforeach()
add_custom_target(velnok_man_pages ALL DEPENDS ${velnok_man_pages})
install(FILES ${velnok_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Who holds the rights, where a Debian package must say so.
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A file manager knows the mission type only once the type database is rebuilt. A package
# (installed through DESTDIR) leaves that to the system's triggers; a plain install does it.
install(CODE "
    set(mime_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    find_program(velnok_update_mime update-mime-database)
    if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
        # Packaged: the system updates the database when the package is installed.
    elseif(velnok_update_mime)
        message(STATUS \"Updating the file type database: \${mime_dir}\")
        execute_process(COMMAND \${velnok_update_mime} \${mime_dir} RESULT_VARIABLE failed)
        if(failed)
            message(WARNING \"update-mime-database \${mime_dir} failed: run it again by hand\")
        endif()
    else()
        message(WARNING \"update-mime-database is not installed (Debian package shared-mime-info): \"
            \"run 'update-mime-database \${mime_dir}' once it is, so that file managers \"
            \"open mission files with Velnok\")
    endif()
")
