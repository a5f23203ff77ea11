# Platform backends and the executable. Native builds link the SDL backend (window) and the
# headless backend (tests, bot); the web build links the web backend only.
if(FRESHCOAT_WEB)
  file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS engine/platform/web/*.cpp)
  # emscripten does not search the system headers; the header-only libraries come from there.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sysdeps)
  file(CREATE_LINK /usr/include/stb ${CMAKE_BINARY_DIR}/sysdeps/stb SYMBOLIC)
  file(CREATE_LINK /usr/include/rapidjson ${CMAKE_BINARY_DIR}/sysdeps/rapidjson SYMBOLIC)
  target_include_directories(engine SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/sysdeps)
else()
  file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS engine/platform/headless/*.cpp engine/platform/sdl/*.cpp)
  find_path(RAPIDJSON_INCLUDE_DIR rapidjson/reader.h REQUIRED)  # rapidjson-dev (scripts/bootstrap)
  target_include_directories(engine SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIR})
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
  target_link_libraries(engine PUBLIC PkgConfig::GLES)
endif()
file(GLOB PLATFORM_COMMON CONFIGURE_DEPENDS engine/platform/*.cpp)
add_library(platform STATIC ${PLATFORM_COMMON} ${PLATFORM_SOURCES})
target_link_libraries(platform PUBLIC engine)
if(NOT FRESHCOAT_WEB)
  target_link_libraries(platform PUBLIC PkgConfig::SDL2)
endif()

add_library(app STATIC app/options.cpp app/systems.cpp app/startup_report.cpp app/level_watch.cpp app/journal.cpp
                       app/journal_files.cpp app/asset_hash.cpp)
# A journal names the build it was recorded by: a hash of every source's contents, the same for the
# window and the browser builds of one tree.
file(GLOB_RECURSE BUILD_SOURCES CONFIGURE_DEPENDS engine/*.cpp engine/*.h game/*.cpp game/*.h app/*.cpp app/*.h)
content_hash_header(app build_id FRESHCOAT_BUILD_ID ${BUILD_SOURCES})
if(NOT FRESHCOAT_WEB)
  target_sources(app PRIVATE app/content_stamp.cpp)  # the browser's data is checked when packed
endif()
target_link_libraries(app PUBLIC game platform)
add_executable(freshcoat app/main.cpp)
target_link_libraries(freshcoat PRIVATE app)
if(NOT FRESHCOAT_WEB)
  target_compile_definitions(freshcoat PRIVATE FRESHCOAT_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
  # The web game's home-screen icons, drawn by the engine's painter (scripts/web build runs it).
  add_executable(freshcoat_icon app/icon_tool.cpp)
  target_link_libraries(freshcoat_icon PRIVATE engine)
endif()

if(FRESHCOAT_WEB)
  # The page downloads freshcoat.js, freshcoat.wasm and freshcoat.data (the asset files).
  # Size first: the whole download is what a phone waits for.
  if(CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
    target_compile_options(engine PUBLIC -Oz -flto)
    # --converge repeats the optimiser until the wasm stops shrinking (a few KB, seconds of link).
    target_link_options(freshcoat PRIVATE -Oz -flto -sMALLOC=emmalloc -sBINARYEN_EXTRA_PASSES=--converge)
  endif()
  # Only the glyphs the game shows are shipped: the full font is twenty times larger.
  set(FRESHCOAT_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "Font of the game")
  set(FRESHCOAT_WEB_FONT ${CMAKE_BINARY_DIR}/game-font.ttf)
  add_custom_command(OUTPUT ${FRESHCOAT_WEB_FONT}
    COMMAND /usr/bin/python3 -m fontTools.subset ${FRESHCOAT_FONT_SOURCE} --unicodes=U+0020-007E,U+00A0-00FF,U+2022,U+2026,U+2605,U+2713,U+00D7
            --layout-features=kern --no-hinting --desubroutinize --output-file=${FRESHCOAT_WEB_FONT}
    DEPENDS ${FRESHCOAT_FONT_SOURCE} VERBATIM)
  add_custom_target(web_font DEPENDS ${FRESHCOAT_WEB_FONT})
  add_dependencies(freshcoat web_font)
  target_compile_definitions(freshcoat PRIVATE FRESHCOAT_ASSET_DIR="/assets")
  target_link_options(freshcoat PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINITIAL_MEMORY=64MB
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${FRESHCOAT_WEB_FONT}@/fonts/game.ttf")
  set_target_properties(freshcoat PROPERTIES SUFFIX ".js")
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endif()
