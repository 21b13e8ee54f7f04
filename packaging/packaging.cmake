# Installing the desktop player and packaging it for Debian. `cmake --install` lays out:
#   PREFIX/bin/sugarwhirl, PREFIX/bin/sugarwhirl-catalogue
#   PREFIX/share/sugarwhirl/assets/iPhone/...   (the generated art and the configuration table)
#   PREFIX/share/sugarwhirl/android/assets/assets -> ../../assets   (an emulated Android device)
#   PREFIX/share/applications/sugarwhirl.desktop, PREFIX/share/icons/hicolor/NxN/apps/sugarwhirl.png
#   PREFIX/share/man/man6/*.6.gz, PREFIX/share/doc/sugarwhirl/{copyright,changelog.gz}
# The installed player finds share/sugarwhirl from its own place (app/player_paths.h).
include(GNUInstallDirs)

set(SW_VERSION 1.0.0)
# The parents' panel's About page shows it.
target_compile_definitions(sw_popups PRIVATE SW_GAME_VERSION="${SW_VERSION}")
# And `sugarwhirl --version`.
target_compile_definitions(sugarwhirl PRIVATE SW_GAME_VERSION="${SW_VERSION}")
set(SW_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SW_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# Manual pages and the changelog compressed as Debian wants them: best, without a time stamp.
set(sw_gz_outputs)
foreach(f sugarwhirl.6 sugarwhirl-catalogue.6 changelog)
  add_custom_command(
    OUTPUT ${SW_PACKAGING_OUT}/${f}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SW_PACKAGING_OUT}
    COMMAND sh -c "gzip -9n -c '${SW_PACKAGING_DIR}/${f}' > '${SW_PACKAGING_OUT}/${f}.gz'"
    DEPENDS ${SW_PACKAGING_DIR}/${f}
    VERBATIM)
  list(APPEND sw_gz_outputs ${SW_PACKAGING_OUT}/${f}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${sw_gz_outputs})

install(TARGETS sugarwhirl sugarwhirl-catalogue RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/sugarwhirl
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The link that gives an emulated Android device the same files (a relative symbolic link).
install(DIRECTORY ${CMAKE_BINARY_DIR}/android DESTINATION ${CMAKE_INSTALL_DATADIR}/sugarwhirl)
if(SW_BUILD_ART)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES ${SW_PACKAGING_DIR}/sugarwhirl.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SW_PACKAGING_OUT}/sugarwhirl.6.gz ${SW_PACKAGING_OUT}/sugarwhirl-catalogue.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SW_PACKAGING_DIR}/copyright ${SW_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sugarwhirl)

# The Debian package (scripts/package, or `cpack` in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sugarwhirl)
set(CPACK_PACKAGE_VERSION ${SW_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sugarwhirl authors")
set(CPACK_PACKAGE_CONTACT "Sugarwhirl makers <sugarwhirl@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "makeover game for young children, set around a chocolate shop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The player chooses one of four ladies, walks the town map to a spa, a makeup\n\
room, a dress-up room and a chocolate kitchen, then presents the whole look on\n\
three show stages and saves a picture. Everything is played with the mouse or\n\
a finger; the pictures, voices and music are the game's own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES "${CMAKE_INSTALL_BINDIR}/sugarwhirl;${CMAKE_INSTALL_BINDIR}/sugarwhirl-catalogue")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian keeps the games section for programs in /usr/games; this one installs in bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The fonts the game draws its texts with, and the library packages that dpkg-shlibdeps
# finds for the two programs (cpack_project.cmake.in); xdg-open for the addresses the game
# opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-comic-neue")
configure_file(${SW_PACKAGING_DIR}/cpack_project.cmake.in ${SW_PACKAGING_OUT}/cpack_project.cmake.gen @ONLY)
file(GENERATE OUTPUT ${SW_PACKAGING_OUT}/cpack_project.cmake INPUT ${SW_PACKAGING_OUT}/cpack_project.cmake.gen)
set(CPACK_PROJECT_CONFIG_FILE ${SW_PACKAGING_OUT}/cpack_project.cmake)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Only the player's own install rules, not those of anything else in the tree.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
