# Installing the desktop player. `cmake --install` lays out:
#   PREFIX/bin/sugarwhirl   (the Debian build sets CMAKE_INSTALL_BINDIR=games: /usr/games)
#   PREFIX/share/sugarwhirl/assets/iPhone/...   (the generated art and the configuration table)
#   PREFIX/share/sugarwhirl/android/assets/assets -> ../../assets   (an emulated Android device)
#   PREFIX/share/applications/sugarwhirl.desktop, PREFIX/share/icons/hicolor/NxN/apps/sugarwhirl.png
#   PREFIX/share/metainfo/com.chocolateshop.sugarwhirl.metainfo.xml, PREFIX/share/man/man6/sugarwhirl.6.gz
#   PREFIX/share/doc/sugarwhirl/{LICENSE,notices/*}   (the Debian packages carry debian/copyright)
# The installed player finds share/sugarwhirl from its own place (app/player_paths.h). The sample
# catalogue server stays in the build folder. The Debian packages are built from debian/ with
# dpkg-buildpackage (scripts/package).
include(GNUInstallDirs)

# The version is the newest entry of debian/changelog, so the packages and the game agree.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog sw_changelog_top LIMIT_COUNT 1)
if(NOT sw_changelog_top MATCHES "^sugarwhirl \\(([0-9][0-9.]*)\\)")
  message(FATAL_ERROR "debian/changelog does not start with a sugarwhirl (VERSION) entry")
endif()
set(SW_VERSION ${CMAKE_MATCH_1})
# The parents' panel's About page and `sugarwhirl --version` show it.
target_compile_definitions(sw_popups PRIVATE SW_GAME_VERSION="${SW_VERSION}")
target_compile_definitions(sugarwhirl PRIVATE SW_GAME_VERSION="${SW_VERSION}")
set(SW_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SW_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The manual page compressed as Debian wants it: best, without a time stamp.
add_custom_command(
  OUTPUT ${SW_PACKAGING_OUT}/sugarwhirl.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SW_PACKAGING_OUT}
  COMMAND sh -c "gzip -9n -c '${SW_PACKAGING_DIR}/sugarwhirl.6' > '${SW_PACKAGING_OUT}/sugarwhirl.6.gz'"
  DEPENDS ${SW_PACKAGING_DIR}/sugarwhirl.6
  VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${SW_PACKAGING_OUT}/sugarwhirl.6.gz)

# First of all, the folders this install is about to make are written down, so that
# scripts/uninstall removes those (once empty) and never one that was there before.
install(CODE "
  set(SW_BUILD \"${CMAKE_BINARY_DIR}\")
  set(SW_FOLDERS_FILE \"${CMAKE_BINARY_DIR}/install_folders.txt\")
  set(SW_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(SW_DESTINATIONS \"${CMAKE_INSTALL_BINDIR}\" \"${CMAKE_INSTALL_DATADIR}/applications\"
      \"${CMAKE_INSTALL_DATADIR}/metainfo\" \"${CMAKE_INSTALL_MANDIR}/man6\"
      \"${CMAKE_INSTALL_DATADIR}/doc/sugarwhirl/notices\"
      \"${CMAKE_INSTALL_DATADIR}/sugarwhirl/android/assets\")")
install(SCRIPT ${SW_PACKAGING_DIR}/install_folders.cmake)

install(TARGETS sugarwhirl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
install(FILES ${SW_PACKAGING_DIR}/com.chocolateshop.sugarwhirl.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SW_PACKAGING_OUT}/sugarwhirl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sugarwhirl)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/notices DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sugarwhirl)

# The screenshots the metainfo names, made by the player itself (headless).
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:sugarwhirl> --headless --writable ${CMAKE_BINARY_DIR}/screenshots/writable
          --script ${SW_PACKAGING_DIR}/screenshots.txt --shots ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS sugarwhirl
  COMMENT "Screenshots for software centres in ${CMAKE_BINARY_DIR}/screenshots"
  VERBATIM)
