# Programs find their files in bin/../share/emberfolk. In the build tree that folder holds links, so an edited asset
# needs no build step; installing copies the real files.

set(EMBER_SHARE_DIR ${PROJECT_BINARY_DIR}/share/emberfolk)
set(EMBER_BAKED_DIR ${PROJECT_SOURCE_DIR}/build/baked CACHE PATH "Baked art and sound, shared by all presets")

file(MAKE_DIRECTORY ${EMBER_SHARE_DIR} ${EMBER_BAKED_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${EMBER_SHARE_DIR}/assets SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${EMBER_SHARE_DIR}/content SYMBOLIC)
file(CREATE_LINK ${EMBER_BAKED_DIR} ${EMBER_SHARE_DIR}/baked SYMBOLIC)
# Fixtures of the tests; never installed.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${EMBER_SHARE_DIR}/tests SYMBOLIC)
