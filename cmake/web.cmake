# The browser game and its node twin, for an emscripten configure (make web).
#
#   vextrel       vextrel.js, .wasm, .worker.js and .data (assets and fonts),
#                 loaded by the page in src/app/web/
#   vextrel_node  the same game for node on the real file system: it plays
#                 the recorded runs in tests/web/replays.sh
#   web_site      the page and the game together in site/, with gzipped copies
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
find_program(PYTHON3_DEBIAN NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(WEB_PRE_JS ${CMAKE_SOURCE_DIR}/src/platform/sdl/sdl_web.js)
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*)

# Both: threads from a pool made at start-up (a thread asked for later would
# need the page's event loop, which a waiting main thread never returns to),
# memory that may grow past the start.
set(WEB_SHARED_LINK -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824)

add_executable(vextrel_node src/app/main.cpp)
target_link_libraries(vextrel_node PRIVATE vextrel_app)
# The save writer and the screenshot bakers at most; the process ends with main.
target_link_options(vextrel_node PRIVATE ${WEB_SHARED_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sPTHREAD_POOL_SIZE=4)

# The fonts cut to the text table's characters (tools/web/subset_fonts.py).
set(WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
add_custom_command(
  OUTPUT ${WEB_FONTS}/NotoSans-Regular.ttf
  COMMAND sh -c "exec \"$0\" --no-experimental-fetch \"$1\" --print-texts > texts.json" ${NODE_EXECUTABLE}
          $<TARGET_FILE:vextrel_node>
  COMMAND ${PYTHON3_DEBIAN} ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py texts.json /usr/share/fonts ${WEB_FONTS}
  DEPENDS vextrel_node ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Fonts cut to the text table"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${WEB_FONTS}/NotoSans-Regular.ttf)

# Drawing workers, the sound maker and the save writer: five threads at once.
target_link_options(vextrel PRIVATE ${WEB_SHARED_LINK}
  -sENVIRONMENT=web,worker
  -sPTHREAD_POOL_SIZE=6
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_vextrel_status,_vextrel_page_hidden,_vextrel_back
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,addRunDependency,removeRunDependency
  # Audio starts on the first gesture only if these stay linked in (read
  # from a file: their names begin with a '$' that no shell must see).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_functions.json
  # SHELL: keeps each flag with its value (CMake drops repeated options).
  "SHELL:--pre-js ${WEB_PRE_JS}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONTS}@/fonts")
set_target_properties(vextrel PROPERTIES LINK_DEPENDS "${WEB_PRE_JS};${WEB_ASSET_FILES}")
add_dependencies(vextrel web_fonts)

add_custom_target(web_site ALL
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/make_site.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/site
          ${CMAKE_SOURCE_DIR}/src/app/web ${CMAKE_SOURCE_DIR}/packaging
  DEPENDS vextrel ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/tools/web/make_site.sh ${CMAKE_SOURCE_DIR}/tools/web/make_icons.py
  COMMENT "The page and the game in site/")

# The floor of the web game's first frame (bench/web_start.py): a bare SDL
# window that presents one frame, with the same threads, the same download
# and the same flags, shown by a page that does nothing else.
add_executable(bare_window_web EXCLUDE_FROM_ALL bench/floors/bare_window.cpp)
target_link_libraries(bare_window_web PRIVATE PkgConfig::SDL2)
target_link_options(bare_window_web PRIVATE ${WEB_SHARED_LINK} -sENVIRONMENT=web,worker -sPTHREAD_POOL_SIZE=6
  -sEXIT_RUNTIME=0 "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" "SHELL:--preload-file ${WEB_FONTS}@/fonts")
add_dependencies(bare_window_web web_fonts)
