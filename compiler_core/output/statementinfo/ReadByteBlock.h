// Reading a counted block of bytes, as the statement-information reader does after the
// block's LEB128 length.
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

// count bytes from stream; a short read leaves the rest zero and sets the stream's failure
// state, and the vector keeps its full length.
std::vector<std::uint8_t> ReadByteBlock(std::istream& stream, std::size_t count);
