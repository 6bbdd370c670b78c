// Counted byte blocks.
#include "compiler_core/output/statementinfo/ReadByteBlock.h"

std::vector<std::uint8_t> ReadByteBlock(std::istream& stream, std::size_t count) {
  std::vector<std::uint8_t> block(count, 0);
  if (count > 0) stream.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(count));
  return block;
}
