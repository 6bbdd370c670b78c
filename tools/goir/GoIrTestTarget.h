// goirc's test target for the bit-field pass: the STM8 control, except that every bit-field
// read is read directly and fields of several bits are allowed (target flag 12), so that the
// recognition STM8 declines can be seen and checked on C sources.
#pragma once

// Puts the test target in place of the STM8 control the setup installed.
void GoIrInstallBitFieldTarget();
