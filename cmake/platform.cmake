# Platform backends and the executable. Native builds link the SDL backend (window) and the
# headless backend (tests, bot); the web build links the web backend only.
if(FRESHCOAT_WEB)
  file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS engine/platform/web/*.cpp)
else()
  file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS engine/platform/headless/*.cpp engine/platform/sdl/*.cpp)
endif()
file(GLOB PLATFORM_COMMON CONFIGURE_DEPENDS engine/platform/*.cpp)
add_library(platform STATIC ${PLATFORM_COMMON} ${PLATFORM_SOURCES})
target_link_libraries(platform PUBLIC engine)

add_library(app STATIC app/options.cpp)
target_link_libraries(app PUBLIC game platform)
add_executable(freshcoat app/main.cpp)
target_link_libraries(freshcoat PRIVATE app)
target_compile_definitions(freshcoat PRIVATE FRESHCOAT_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
