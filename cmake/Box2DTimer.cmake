# Checks that the installed Box2D lets the program serve its profiling timer (see
# src/engine/physics/box2d/Box2DTimer.cpp). A Box2D that times its steps some other way, or that binds
# its own b2Timer internally, would silently bring the clock calls back; the build stops instead.
if(CMAKE_CROSSCOMPILING)
  # The probe could not run on this machine. A static Box2D whose own timer got linked as well would
  # stop the link with a duplicate symbol, so a silent fallback cannot happen there either.
  message(STATUS "Box2D: profiling timer served by the program (not probed: cross-compiling)")
  return()
endif()
set(_box2d_timer_dir "${CMAKE_BINARY_DIR}/box2d_timer_check")
try_compile(ARCFALL_BOX2D_TIMER_BUILT "${_box2d_timer_dir}"
  SOURCES "${CMAKE_SOURCE_DIR}/cmake/Box2DTimerCheck.cpp"
  CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${BOX2D_INCLUDE_DIRS}"
  LINK_LIBRARIES PkgConfig::BOX2D
  CXX_STANDARD 20
  OUTPUT_VARIABLE _box2d_timer_output
  COPY_FILE "${_box2d_timer_dir}/box2d_timer_check")
if(NOT ARCFALL_BOX2D_TIMER_BUILT)
  message(FATAL_ERROR "Box2D ${BOX2D_VERSION}: a b2Timer of the program's own (cmake/Box2DTimerCheck.cpp) "
                      "does not build against this Box2D; its timer class has changed:\n${_box2d_timer_output}")
endif()
execute_process(COMMAND "${_box2d_timer_dir}/box2d_timer_check" RESULT_VARIABLE _box2d_timer_result
                OUTPUT_VARIABLE _box2d_timer_run ERROR_VARIABLE _box2d_timer_run)
if(NOT _box2d_timer_result EQUAL 0)
  message(FATAL_ERROR "Box2D ${BOX2D_VERSION}: b2World::Step no longer calls the program's b2Timer "
                      "(${_box2d_timer_run}). The physics step would pay for Box2D's clock again: adapt "
                      "src/engine/physics/box2d/Box2DTimer.cpp to this Box2D before building.")
endif()
message(STATUS "Box2D ${BOX2D_VERSION}: profiling timer served by the program")
