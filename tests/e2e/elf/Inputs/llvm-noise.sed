# What llvm-dwarfdump 14 always says of an STM8 object: it applies no STM8 relocation, and
# it knows no STM8 target. The tests drop these lines and want nothing else on stderr.
/^warning: failed to compute relocation: Unknown, Invalid data was encountered while parsing the file$/d
/^[^ ]*: No available targets are compatible with triple "unknown-unknown-unknown"$/d
