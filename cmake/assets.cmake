# `baked_assets` runs on every build: the baker itself knows what changed, and is done at once when nothing did.

find_file(EMBER_FONT Comfortaa-Bold.ttf PATHS /usr/share/fonts/truetype/comfortaa REQUIRED)
find_file(EMBER_SOUND_FONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 REQUIRED)

block()
  set(bake bake --sound-font ${EMBER_SOUND_FONT} --palette assets/art/palette.svg)
  set(commands COMMAND ${bake} --sources assets --output ${EMBER_BAKED_DIR} --cache ${EMBER_BAKED_DIR}-cache
               --font ${EMBER_FONT}
               COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${EMBER_BAKED_DIR}/dev_version.json
                       -P ${PROJECT_SOURCE_DIR}/cmake/build_record.cmake)
  if(BUILD_TESTING)
    list(APPEND commands COMMAND ${bake} --sources tests/assets --output ${EMBER_BAKED_DIR}-tests
         --cache ${EMBER_BAKED_DIR}-cache/tests --index tests.json)
    file(CREATE_LINK ${EMBER_BAKED_DIR}-tests ${EMBER_SHARE_DIR}/baked-tests SYMBOLIC)
    file(CREATE_LINK ${EMBER_SOUND_FONT} ${EMBER_SHARE_DIR}/instruments.sf2 SYMBOLIC)
  endif()
  add_custom_target(baked_assets ALL ${commands} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "Baking art and sound"
                    VERBATIM)
endblock()
