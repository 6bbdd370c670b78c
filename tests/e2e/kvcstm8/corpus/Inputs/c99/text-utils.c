/* Text handling without a library: length, copy with a limit, compare, reverse in place,
   integer to text in any base and back, trimming, tokenizing a command line in place,
   character classes with a lookup table, escapes and adjacent literals joined. */
#include <stddef.h>
#include <stdint.h>
#include <stdbool.h>

static const char banner[] = "STM8 " "shell\tv1.0\n" "\x3E\101 \\ \"ok\" \'!\'";

static size_t text_length(const char *s)
{
  const char *p = s;
  while (*p)
    ++p;
  return (size_t)(p - s);
}

static size_t copy_limited(char *to, const char *from, size_t size)
{
  size_t n = 0;
  if (!size)
    return 0;
  while (n + 1 < size && from[n]) {
    to[n] = from[n];
    ++n;
  }
  to[n] = '\0';
  return n;
}

static int compare(const char *a, const char *b)
{
  for (; *a && *a == *b; ++a, ++b)
    ;
  return (*a > *b) - (*a < *b);
}

static void reverse(char *s, size_t n)
{
  for (char *end = s + n - 1; s < end; ++s, --end) {
    char t = *s;
    *s = *end;
    *end = t;
  }
}

static size_t to_text(uint32_t value, unsigned base, char *out)
{
  static const char digits[] = "0123456789ABCDEF";
  size_t n = 0;
  do {
    out[n++] = digits[value % base];
    value /= base;
  } while (value);
  out[n] = '\0';
  reverse(out, n);
  return n;
}

enum { C_SPACE = 1, C_DIGIT = 2, C_ALPHA = 4 };
static uint8_t char_class[128];

static void init_classes(void)
{
  for (int c = '0'; c <= '9'; ++c) char_class[c] |= C_DIGIT;
  for (int c = 'a'; c <= 'z'; ++c) char_class[c] |= C_ALPHA;
  for (int c = 'A'; c <= 'Z'; ++c) char_class[c] |= C_ALPHA;
  char_class[' '] = char_class['\t'] = char_class['\r'] = char_class['\n'] = C_SPACE;
}

static bool is_class(char c, uint8_t cls) { return (unsigned char)c < 128 && (char_class[(unsigned char)c] & cls); }

static int32_t from_text(const char *s, bool *ok)
{
  int32_t value = 0;
  bool negative = *s == '-';
  if (negative || *s == '+')
    ++s;
  *ok = is_class(*s, C_DIGIT);
  while (is_class(*s, C_DIGIT))
    value = value * 10 + (*s++ - '0');
  *ok = *ok && *s == '\0';
  return negative ? -value : value;
}

static char *trim(char *s)
{
  while (is_class(*s, C_SPACE))
    ++s;
  char *end = s + text_length(s);
  while (end > s && is_class(end[-1], C_SPACE))
    *--end = '\0';
  return s;
}

static int tokenize(char *line, char *argv[], int max)
{
  int argc = 0;
  char *p = trim(line);
  while (*p && argc < max) {
    argv[argc++] = p;
    while (*p && !is_class(*p, C_SPACE))
      ++p;
    if (*p)
      *p++ = '\0';
    while (is_class(*p, C_SPACE))
      ++p;
  }
  return argc;
}

int main(void)
{
  char buffer[32];
  char line[] = "  set speed -125  \r\n";
  char *argv[4];
  bool ok = false;
  init_classes();
  size_t n = copy_limited(buffer, banner, sizeof buffer);
  int argc = tokenize(line, argv, 4);
  int32_t speed = argc == 3 ? from_text(argv[2], &ok) : 0;
  char hex[12];
  to_text(0xBEEFu, 16, hex);
  return (int)(n + (size_t)argc + (size_t)(speed & 0x7F) + ok + (compare(hex, "BEEF") == 0)) & 0x7F;
}
