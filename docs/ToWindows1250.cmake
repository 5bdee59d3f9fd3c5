# cmake -DICONV=<iconv> -DIN=<UTF-8 file> -DOUT=<file> -P ToWindows1250.cmake
# HTML Help reads pages, contents and project in the code page of the guide's language (Polish:
# Windows-1250); the sources stay UTF-8 so that they read anywhere.
file(READ "${IN}" text)
string(REPLACE "charset=utf-8" "charset=windows-1250" text "${text}")
file(WRITE "${OUT}.utf8" "${text}")
execute_process(
  COMMAND "${ICONV}" -f UTF-8 -t WINDOWS-1250 "${OUT}.utf8" -o "${OUT}"
  RESULT_VARIABLE result)
file(REMOVE "${OUT}.utf8")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${IN} holds characters that Windows-1250 cannot hold")
endif()
