# Fails when a file of a layer includes a layer above it or beside it, or
# when a layer below the window includes any Qt header. The layers and what
# each may include from src/:
#   basic/     basic/
#   analysis/  basic/, analysis/
#   app/       basic/, analysis/, app/
#   cli/       basic/, analysis/, app/, cli/
#   plots/     basic/, analysis/, plots/
#   gui/       basic/, analysis/, app/, plots/, gui/
# Qt headers (<QString>, <QtCore/...>, <qglobal.h>) are refused in basic/,
# analysis/, app/ and cli/.
# Usage: cmake -DSOURCE_DIR=<src> -P check_layers.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(allowed_basic "basic")
set(allowed_analysis "basic;analysis")
set(allowed_app "basic;analysis;app")
set(allowed_cli "basic;analysis;app;cli")
set(allowed_plots "basic;analysis;plots")
set(allowed_gui "basic;analysis;app;plots;gui")
set(qt_free "basic;analysis;app;cli")
set(layers "basic;analysis;app;cli;plots;gui")

set(violations "")
set(checked 0)
foreach(layer ${layers})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(included "${CMAKE_MATCH_1}")
        # A Qt header: QString, QtCore/qglobal.h, qwidget.h ...
        list(FIND qt_free "${layer}" no_qt)
        if(NOT no_qt EQUAL -1 AND (included MATCHES "^Q[A-Za-z]" OR included MATCHES "^q[a-z]+\\.h$"))
          list(APPEND violations "${shown}: ${line}   (Qt in ${layer}/)")
          continue()
        endif()
        # A header of the program: "layer/..." must be a layer allowed here.
        if(included MATCHES "^([a-z_]+)/")
          set(top "${CMAKE_MATCH_1}")
          list(FIND layers "${top}" is_layer)
          list(FIND allowed_${layer} "${top}" is_allowed)
          if(NOT is_layer EQUAL -1 AND is_allowed EQUAL -1)
            list(APPEND violations "${shown}: ${line}   (${layer}/ may not include ${top}/)")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no files found under ${SOURCE_DIR}")
endif()
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Layer violations:\n  ${text}")
endif()
message(STATUS "${checked} files checked: every include within the layers allowed")
