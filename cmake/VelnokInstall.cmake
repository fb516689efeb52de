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
