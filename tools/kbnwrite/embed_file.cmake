# Writes a C++ source that holds the bytes of IN as the array NAME (and NAME's size), so a tool
# carries its definition file inside the binary.
#   cmake -DIN=file -DOUT=file.cpp -DNAME=kSymbol -P embed_file.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
file(WRITE "${OUT}" "// Generated from ${IN}; do not edit.\n#include <cstddef>\n"
  "extern const unsigned char ${NAME}[];\nextern const size_t ${NAME}Size;\n"
  "const unsigned char ${NAME}[] = {${body}0};\n"
  "const size_t ${NAME}Size = ${size};\n")
