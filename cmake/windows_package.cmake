# The release for Windows: one zip of quillmere.exe (the window), quillmere-cli.exe,
# README.md and LICENSE, made by the "package" target (cmake --build --preset
# windows-package).
install(TARGETS quillmere-window quillmere-cli RUNTIME DESTINATION .)
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION .)

set(CPACK_GENERATOR ZIP)
# Without their symbols the programs are half as large.
set(CPACK_STRIP_FILES TRUE)
# The files sit at the top of the zip, not in a folder named like it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_FILE_NAME "quillmere-${PROJECT_VERSION}-windows-x86_64")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
