# Runs check_tree.cmake on one fixture and passes only when the check fails, names the fault
# the fixture holds (EXPECT, taken literally) and finds no other (FAULTS in all, 1 unless given).
#   cmake -DFIXTURE=<dir> -DEXPECT=<text> [-DFAULTS=n] [-DMAX_LINES=n] [-DGRID_ROOMS=a,b]
#         [-DMAPPED_FOLDERS=a,b] -P expect_fault.cmake
# A fixture holds only the files of its fault, so only grid/ must keep a map unless MAPPED_FOLDERS
# names others.
cmake_minimum_required(VERSION 3.25)
if(NOT FIXTURE OR NOT EXPECT)
  message(FATAL_ERROR "FIXTURE and EXPECT must be given")
endif()
if(NOT FAULTS)
  set(FAULTS 1)
endif()
if(NOT DEFINED MAPPED_FOLDERS)
  set(MAPPED_FOLDERS grid)
endif()
set(args -DROOT=${FIXTURE})
foreach(v MAX_LINES GRID_ROOMS MAPPED_FOLDERS)
  if(DEFINED ${v})
    list(APPEND args -D${v}=${${v}})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} ${args} -P ${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "The check passed ${FIXTURE}, which holds a fault:\n${out}")
endif()
string(FIND "${out}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The check failed on ${FIXTURE} without the expected\n  ${EXPECT}\n${out}")
endif()
if(NOT out MATCHES "Source tree faults \\(${FAULTS}\\)")
  message(FATAL_ERROR "The check found other than ${FAULTS} fault(s) in ${FIXTURE}:\n${out}")
endif()
message(STATUS "Found as expected: ${EXPECT}")
