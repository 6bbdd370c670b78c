/* The GNU comma before an empty __VA_ARGS__ disappears. */
#define LOG(fmt, ...) log_(fmt, ## __VA_ARGS__)
LOG("plain");
LOG("one %d", 1);
LOG("two %d %d", 1, 2);
