# The browser build (emcmake, from scripts/web): the program becomes arcfall.html with its .js, .wasm
# and a .data file holding the assets and the text font. The desktop's own pieces give way to the
# page's: the font lookup over fontconfig to one over the shipped fonts folder, HTTP over libcurl to
# the page's fetch; the page's frame loop and storage join the app and platform libraries.
set(ARCFALL_WEB_SOURCE "${CMAKE_SOURCE_DIR}/src/engine")
set(ARCFALL_WEB_ASSETS_DIR "/arcfall/assets")
set(ARCFALL_WEB_FONT_FOLDER "/arcfall/fonts")
set(ARCFALL_WEB_FONT "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Medium.otf" CACHE FILEPATH
    "The text font shipped in the page's data file (fontconfig's choice for League Spartan on the desktop)")

get_target_property(platform_sources arcfall_platform SOURCES)
list(FILTER platform_sources EXCLUDE REGEX "/platform/Http\\.cpp$")
file(GLOB platform_web_sources CONFIGURE_DEPENDS "${ARCFALL_WEB_SOURCE}/platform/web/*.cpp")
set_target_properties(arcfall_platform PROPERTIES SOURCES "${platform_sources};${platform_web_sources}")

get_target_property(render_sources arcfall_render SOURCES)
list(FILTER render_sources EXCLUDE REGEX "/render/FontconfigFamily\\.cpp$")
file(GLOB render_web_sources CONFIGURE_DEPENDS "${ARCFALL_WEB_SOURCE}/render/web/*.cpp")
set_target_properties(arcfall_render PROPERTIES SOURCES "${render_sources};${render_web_sources}")
target_compile_definitions(arcfall_render PRIVATE ARCFALL_FONT_FOLDER="${ARCFALL_WEB_FONT_FOLDER}")

file(GLOB app_web_sources CONFIGURE_DEPENDS "${ARCFALL_WEB_SOURCE}/app/web/*.cpp")
target_sources(arcfall_app PRIVATE ${app_web_sources})
target_compile_definitions(arcfall_app PRIVATE ARCFALL_PAGE_ASSETS_DIR="${ARCFALL_WEB_ASSETS_DIR}")

set(page_files "${ARCFALL_WEB_SOURCE}/app/web/shell.html" "${ARCFALL_WEB_SOURCE}/app/web/page.js")
set_target_properties(arcfall PROPERTIES SUFFIX ".html" LINK_DEPENDS "${page_files}")
# SDL's sound output calls these from its script; the second lets sound start on the page's first
# press (key, click or touch), as browsers require. A file, since "$" does not survive the build
# tool's quoting.
set(page_functions "${CMAKE_BINARY_DIR}/page-functions.json")
file(WRITE "${page_functions}" "[\"$dynCall\", \"$autoResumeAudioContext\"]\n")
get_filename_component(font_name "${ARCFALL_WEB_FONT}" NAME)
target_link_options(arcfall PRIVATE
  # The frame loop gives the page back to the browser between frames and carries on where it was.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  # main returning (the program quit) tells the page, which shows that the game has closed.
  "SHELL:-s EXIT_RUNTIME=1"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free"
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_functions}"
  # Debian's emcc cannot run its HTML minifier.
  "SHELL:-s MINIFY_HTML=0"
  -lidbfs.js
  "SHELL:--shell-file ${ARCFALL_WEB_SOURCE}/app/web/shell.html"
  "SHELL:--pre-js ${ARCFALL_WEB_SOURCE}/app/web/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${ARCFALL_WEB_ASSETS_DIR}"
  "SHELL:--preload-file ${ARCFALL_WEB_FONT}@${ARCFALL_WEB_FONT_FOLDER}/${font_name}")
