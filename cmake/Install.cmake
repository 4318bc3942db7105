# `cmake --install`: the engine, its compiler kscompile and the tools into bin/, the demo game
# into share/kavori/demo, a desktop entry that plays it and the icon that the demo's recipe
# paints.
include(GNUInstallDirs)

install(TARGETS kavori kscompile ksasm kpf ksdump kscfg kimageset RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kcg)
  install(TARGETS kcg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The stand-in model library goes where a game maker copies it from into a game folder (the
# engine looks for it beside the game's packs only), and its model tool beside the others.
if(TARGET ksemote)
  install(TARGETS ksmodel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS ksemote emotedriver LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kavori/models)
endif()

if(TARGET demo_game)
  set(KAVORI_DEMO_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/kavori/demo)
  # The installed folder is not writable, so its save-folder file sends saves to the user's
  # data folder.
  install(FILES ${DEMO_PACK} ${DEMO_SAVE_FOLDER_FILE} DESTINATION ${KAVORI_DEMO_INSTALL_DIR})
  install(FILES ${DEMO_GAME_MOVIE} DESTINATION ${KAVORI_DEMO_INSTALL_DIR}/movie)
  install(FILES ${DEMO_ASSET_DIR}/icon/kavori.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
  install(FILES ${DEMO_ASSET_DIR}/icon/kavori_48.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
          RENAME kavori.png)
  # The entry names the engine and the game by absolute paths, so it is written when the
  # prefix is known: at install time, which may be given another prefix than the build's.
  install(CODE "
    function(kavori_full_path out dir)
      if(IS_ABSOLUTE \"\${dir}\")
        set(\${out} \"\${dir}\" PARENT_SCOPE)
      else()
        set(\${out} \"\${CMAKE_INSTALL_PREFIX}/\${dir}\" PARENT_SCOPE)
      endif()
    endfunction()
    kavori_full_path(bin_dir \"${CMAKE_INSTALL_BINDIR}\")
    kavori_full_path(KAVORI_DEMO_DIR \"${KAVORI_DEMO_INSTALL_DIR}\")
    kavori_full_path(applications \"${CMAKE_INSTALL_DATADIR}/applications\")
    set(KAVORI_ENGINE \"\${bin_dir}/kavori\")
    configure_file(\"${CMAKE_SOURCE_DIR}/demo/kavori.desktop.in\" \"\$ENV{DESTDIR}\${applications}/kavori.desktop\" @ONLY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${applications}/kavori.desktop\")
  ")
endif()
