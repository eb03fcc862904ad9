# Installed layout. The program finds Beeld, Geluid, Data and its audio module (smoeltjes-audio.so)
# beside its own executable, so all five stay together in lib/smoeltjes; bin/smoeltjes is a relative link to it, which keeps the tree
# movable and lets the menu entry start the game by name.
set(SMOELTJES_APP_ID nl.smoeltjes.Smoeltjes)
set(smoeltjes_program_dir ${CMAKE_INSTALL_LIBDIR}/smoeltjes)

install(TARGETS smoeltjes RUNTIME DESTINATION ${smoeltjes_program_dir})
install(TARGETS smoeltjes_audio_module LIBRARY DESTINATION ${smoeltjes_program_dir})
# From the sources, not from build/bin: a score list filled by playing the build is not shipped.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Beeld ${CMAKE_SOURCE_DIR}/assets/Geluid ${CMAKE_SOURCE_DIR}/assets/Data
        DESTINATION ${smoeltjes_program_dir})

file(RELATIVE_PATH smoeltjes_link_target ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/smoeltjes/smoeltjes)
set(smoeltjes_link ${CMAKE_BINARY_DIR}/install-link/smoeltjes)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-link)
file(CREATE_LINK ${smoeltjes_link_target} ${smoeltjes_link} SYMBOLIC)
install(FILES ${smoeltjes_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/${SMOELTJES_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/${SMOELTJES_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/assets/man/smoeltjes.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
