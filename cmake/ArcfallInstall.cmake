# `cmake --install <build> --prefix P`: the program in P/bin and its assets in P/share/arcfall, the one
# place an installed program looks for them beside its own folder (engine/platform/Paths), plus the
# desktop entry and the icon where desktops look for them.
install(TARGETS arcfall RUNTIME DESTINATION bin)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION share/arcfall PATTERN desktop EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/assets/desktop/arcfall.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/assets/desktop/arcfall.svg" DESTINATION share/icons/hicolor/scalable/apps)
# The credits and third-party notices also stand where a system keeps a program's documents.
install(FILES "${CMAKE_SOURCE_DIR}/assets/THIRD-PARTY.md" DESTINATION share/doc/arcfall)
