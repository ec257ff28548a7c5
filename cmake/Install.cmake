# The program as a desktop application: install rules, the files a desktop needs (entry, icon,
# metadata, manual pages) and the Debian package. Included after every target is defined.
#
# The build lays out the installed data tree beside the built program (the data folder sits
# where it will sit relative to the installed program), so the program finds its files the same
# way in both places.

include(GNUInstallDirs)

set(BRINDLEMAR_APP_ID "org.brindlemar.Brindlemar")
set(BRINDLEMAR_ICON_SIZES 16 22 24 32 48 64 128 256)
set(BRINDLEMAR_RELEASE_DATE "2026-12-16")
set(BRINDLEMAR_RELEASE_DATE_RFC2822 "Wed, 16 Dec 2026 12:00:00 +0000")
set(BRINDLEMAR_HOMEPAGE "https://brindlemar.org/" CACHE STRING "The project's home page")
set(BRINDLEMAR_MAINTAINER
    "Brindlemar maintainers <maintainers@users.noreply.c-seed-4381214b.example>"
    CACHE STRING "The package maintainer: name <address>")

# The game goes where Debian keeps games (on the default PATH); the command-line tool to bin.
set(BRINDLEMAR_INSTALL_GAMESDIR "games" CACHE PATH "Where the game is installed, under the prefix")
cmake_path(ABSOLUTE_PATH BRINDLEMAR_INSTALL_GAMESDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           NORMALIZE OUTPUT_VARIABLE brindlemarGamesFull)
file(RELATIVE_PATH brindlemarBinToData "${brindlemarGamesFull}" "${CMAKE_INSTALL_FULL_DATADIR}")
get_target_property(brindlemarProgramDir brindlemar RUNTIME_OUTPUT_DIRECTORY)
if(NOT brindlemarProgramDir)
    get_target_property(brindlemarProgramDir brindlemar BINARY_DIR)
endif()
cmake_path(ABSOLUTE_PATH brindlemarBinToData BASE_DIRECTORY "${brindlemarProgramDir}"
           NORMALIZE OUTPUT_VARIABLE BRINDLEMAR_BUILD_DATA)
string(REPLACE ";" "," brindlemarIconSizeList "${BRINDLEMAR_ICON_SIZES}")
target_compile_definitions(brindlemar_datapaths PRIVATE
    BRINDLEMAR_APP_ID="${BRINDLEMAR_APP_ID}"
    BRINDLEMAR_BIN_TO_DATA="${brindlemarBinToData}"
    BRINDLEMAR_ICON_SIZES=${brindlemarIconSizeList})

set(brindlemarData "${PROJECT_SOURCE_DIR}/data")
set(brindlemarBuilt "${CMAKE_BINARY_DIR}/desktop")  # files made for installing only

# The icon: the drawing itself as the scalable one, and PNG sizes rendered from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(brindlemarIcons "${BRINDLEMAR_BUILD_DATA}/icons/hicolor")
set(brindlemarIconOutputs "${brindlemarIcons}/scalable/apps/${BRINDLEMAR_APP_ID}.svg")
add_custom_command(OUTPUT "${brindlemarIcons}/scalable/apps/${BRINDLEMAR_APP_ID}.svg"
    COMMAND ${CMAKE_COMMAND} -E copy "${brindlemarData}/icon.svg"
            "${brindlemarIcons}/scalable/apps/${BRINDLEMAR_APP_ID}.svg"
    DEPENDS "${brindlemarData}/icon.svg" VERBATIM)
foreach(size IN LISTS BRINDLEMAR_ICON_SIZES)
    set(png "${brindlemarIcons}/${size}x${size}/apps/${BRINDLEMAR_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${brindlemarIcons}/${size}x${size}/apps"
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output "${png}"
                "${brindlemarData}/icon.svg"
        DEPENDS "${brindlemarData}/icon.svg" VERBATIM)
    list(APPEND brindlemarIconOutputs "${png}")
endforeach()

# Manual pages (the program's in the games section), compressed the way Debian ships them; the
# tool's only with the tool.
set(brindlemarManPages brindlemar.6)
if(TARGET brindlemar-tool)
    list(APPEND brindlemarManPages brindlemar-tool.1)
endif()
set(brindlemarManOutputs)
foreach(page IN LISTS brindlemarManPages)
    add_custom_command(OUTPUT "${brindlemarBuilt}/${page}.gz"
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh "${brindlemarData}/${page}"
                "${brindlemarBuilt}/${page}.gz"
        DEPENDS "${brindlemarData}/${page}" VERBATIM)
    list(APPEND brindlemarManOutputs "${brindlemarBuilt}/${page}.gz")
endforeach()

# The desktop entry, the metadata and the package's changelog, with id and version filled in.
configure_file("${brindlemarData}/app.desktop.in"
               "${BRINDLEMAR_BUILD_DATA}/applications/${BRINDLEMAR_APP_ID}.desktop" @ONLY)
configure_file("${brindlemarData}/app.metainfo.xml.in"
               "${BRINDLEMAR_BUILD_DATA}/metainfo/${BRINDLEMAR_APP_ID}.metainfo.xml" @ONLY)
configure_file("${brindlemarData}/changelog.in" "${brindlemarBuilt}/changelog" @ONLY)
add_custom_command(OUTPUT "${brindlemarBuilt}/changelog.gz"
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh "${brindlemarBuilt}/changelog"
            "${brindlemarBuilt}/changelog.gz"
    DEPENDS "${brindlemarBuilt}/changelog" VERBATIM)

add_custom_target(brindlemar_desktop_files ALL
    DEPENDS ${brindlemarIconOutputs} ${brindlemarManOutputs} "${brindlemarBuilt}/changelog.gz")
add_dependencies(brindlemar brindlemar_desktop_files)

# Shipped puzzles, when the project has them, copied beside the built program on every build.
set(brindlemarPuzzles "${PROJECT_SOURCE_DIR}/puzzles")
if(IS_DIRECTORY "${brindlemarPuzzles}")
    add_custom_target(brindlemar_puzzles ALL
        COMMAND ${CMAKE_COMMAND} -E copy_directory "${brindlemarPuzzles}"
                "${BRINDLEMAR_BUILD_DATA}/brindlemar/puzzles" VERBATIM)
    add_dependencies(brindlemar brindlemar_puzzles)
endif()

# Install rules. Folders are 0755 whatever the umask, as Debian expects.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS brindlemar RUNTIME DESTINATION "${BRINDLEMAR_INSTALL_GAMESDIR}")
if(TARGET brindlemar-tool)
    install(TARGETS brindlemar-tool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(FILES "${BRINDLEMAR_BUILD_DATA}/applications/${BRINDLEMAR_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${BRINDLEMAR_BUILD_DATA}/metainfo/${BRINDLEMAR_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${BRINDLEMAR_BUILD_DATA}/icons" DESTINATION "${CMAKE_INSTALL_DATADIR}")
foreach(page IN LISTS brindlemarManOutputs)
    string(REGEX REPLACE "^.*\\.([0-9])\\.gz$" "\\1" section "${page}")
    install(FILES "${page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endforeach()
install(FILES "${brindlemarData}/copyright" "${brindlemarBuilt}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/brindlemar")
if(IS_DIRECTORY "${brindlemarPuzzles}")
    install(DIRECTORY "${brindlemarPuzzles}/"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/brindlemar/puzzles")
endif()

# The Debian package: `cpack -G DEB` in the build folder (package.sh) once this target is built.
add_custom_target(brindlemar_package_contents)
add_dependencies(brindlemar_package_contents brindlemar brindlemar_desktop_files)
if(TARGET brindlemar-tool)
    add_dependencies(brindlemar_package_contents brindlemar-tool)
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlemar)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Brindlemar")
set(CPACK_PACKAGE_CONTACT "${BRINDLEMAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "symmetric rooms pencil puzzle with a Japanese interface")
file(READ "${brindlemarData}/package-description.txt" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRINDLEMAR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRINDLEMAR_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the Japanese Gothic font the board and captions need, and Qt's own
# Japanese texts for the buttons of message boxes and the file dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)

if(NOT BRINDLEMAR_SANITIZE AND NOT BRINDLEMAR_FUZZ)
    add_subdirectory(tests/package)
endif()
