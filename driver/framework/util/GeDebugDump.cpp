// The string dumps. A narrow character is sign-extended, as the char type is, so
// a byte above 127 shows as eight hexadecimal digits.
#include "driver/framework/util/GeDebugDump.h"

#include <cstdio>

void GeDumpString(std::string text) {
  std::printf("--- string ---\n");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = static_cast<signed char>(text[i]);
    std::printf("char[%d] = %c (%04X)\n", static_cast<int>(i), c, static_cast<unsigned>(c));
  }
  std::printf("\n");
}

void GeDumpWString(std::wstring text) {
  std::printf("--- wstring --- \n");
  for (std::size_t i = 0; i < text.size(); ++i)
    std::printf("char[%d] = %04X\n", static_cast<int>(i), static_cast<unsigned>(text[i]));
  std::printf("\n");
}
