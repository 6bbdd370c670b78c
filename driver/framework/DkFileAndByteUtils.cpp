// Load-work estimate and byte swapping.
#include "driver/framework/DkFileAndByteUtils.h"

#include <algorithm>
#include <filesystem>
#include <vector>

int EstimateLoadWork(const char* fileName) {
  if (!fileName) return -1;
  std::error_code error;
  auto size = std::filesystem::file_size(fileName, error);
  if (error) return -1;
  return static_cast<int>(static_cast<double>(size) * 0.75);
}

void SwapBytes(const void* src, void* dst, int len) {
  if (len < 1) return;
  const auto* from = static_cast<const unsigned char*>(src);
  auto* to = static_cast<unsigned char*>(dst);
  // Through a copy, so that src and dst may be the same word; target words fit
  // on the stack, as the decoder swaps one per instruction.
  unsigned char word[16];
  if (len <= 16) {
    std::copy(from, from + len, word);
    std::reverse_copy(word, word + len, to);
    return;
  }
  std::vector<unsigned char> longer(from, from + len);
  std::reverse_copy(longer.begin(), longer.end(), to);
}
