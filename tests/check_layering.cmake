# base, project and engine must build against QtCore alone, so the engine runs without a display.
# Linking tests_base/tests_project/tests_engine against QtCore only already fails on a stray
# widget symbol; this check also catches a header include that would compile by accident.
get_filename_component(src_root "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)
set(bad "")
foreach(layer base project engine)
  file(GLOB_RECURSE files "${src_root}/${layer}/*.h" "${src_root}/${layer}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" hits REGEX "#include[ \t]*<(QtGui|QtWidgets|QtNetwork|QApplication|QGuiApplication|QWidget|QDesktopServices|QMessageBox|QDialog|QMainWindow)")
    if(hits)
      list(APPEND bad "${f}: ${hits}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "lower layer includes a GUI module:\n${bad}")
endif()
message(STATUS "layering ok")
