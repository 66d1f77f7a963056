# cmake --install into a scratch prefix: the program, its desktop entry and
# its icon land where desktops look for them, and the entry names the window
# class and the icon the program uses.
#   cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/dravina share/applications/dravina.desktop
             share/icons/hicolor/scalable/apps/dravina.svg)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/dravina.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=dravina" "Icon=dravina"
             "StartupWMClass=dravina")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/dravina.svg" icon)
if(NOT icon MATCHES "<svg ")
  message(FATAL_ERROR "the icon is not an SVG picture")
endif()
file(REMOVE_RECURSE "${PREFIX}")
