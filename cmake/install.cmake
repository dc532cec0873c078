# `cmake --install build/release [--prefix DIR]`. The folders are fixed because the game looks for its files in
# bin/../share/emberfolk.

install(TARGETS emberfolk RUNTIME DESTINATION bin)

# The sources of art and sound stay behind: the game reads only what was baked from them.
install(DIRECTORY assets DESTINATION share/emberfolk REGEX "/assets/(art|sound)$" EXCLUDE)
install(DIRECTORY content DESTINATION share/emberfolk OPTIONAL)
install(DIRECTORY ${EMBER_BAKED_DIR}/ DESTINATION share/emberfolk/baked)

install(FILES packaging/emberfolk.desktop DESTINATION share/applications)
install(FILES assets/art/app/icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME emberfolk.svg)
