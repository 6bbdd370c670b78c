// Two small helpers of the loaders: the work a file's download takes, and byte
// order reversal of target words.
#pragma once

// -1 when the file's status cannot be read, else three quarters of its size.
int EstimateLoadWork(const char* fileName);
// Copies len bytes into dst in reverse order (target words of up to 16 bytes);
// nothing for len < 1. src and dst may be the same.
void SwapBytes(const void* src, void* dst, int len);
