# Turns every BMP the driver left in FOLDER into a PNG.
file(GLOB screens ${FOLDER}/*.bmp)
if(screens)
  execute_process(COMMAND ${PYTHON} ${SCRIPT} ${screens} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "bmpToPng failed: ${status}")
  endif()
endif()
