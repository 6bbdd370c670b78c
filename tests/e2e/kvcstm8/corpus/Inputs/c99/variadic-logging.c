/* A small logging layer: a formatter for %d %u %x %c %s %% and field widths writing into a
   buffer, a va_list passed on to a second routine, level filtering, logging macros with
   __VA_ARGS__, __func__ and __LINE__, and an output sink chosen through a pointer. */
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

typedef enum { LOG_ERROR, LOG_WARN, LOG_INFO, LOG_DEBUG } log_level;

typedef void (*log_sink)(const char *text, size_t length);

static char captured[128];
static size_t captured_length;

static void capture_sink(const char *text, size_t length)
{
  for (size_t i = 0; i < length && captured_length < sizeof captured - 1; ++i)
    captured[captured_length++] = text[i];
  captured[captured_length] = '\0';
}

static log_sink current_sink = capture_sink;
static log_level threshold = LOG_INFO;

typedef struct {
  char *at;
  char *end;
} out_buffer;

static void put_char(out_buffer *out, char c)
{
  if (out->at < out->end)
    *out->at++ = c;
}

static void put_unsigned(out_buffer *out, unsigned long value, unsigned base, int width, char pad)
{
  char digits[11];
  int n = 0;
  do {
    unsigned d = (unsigned)(value % base);
    digits[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
    value /= base;
  } while (value && n < (int)sizeof digits);
  for (; width > n; --width)
    put_char(out, pad);
  while (n)
    put_char(out, digits[--n]);
}

static size_t format_v(char *buffer, size_t size, const char *format, va_list args)
{
  out_buffer out = { buffer, buffer + size - 1 };
  for (const char *p = format; *p; ++p) {
    if (*p != '%') {
      put_char(&out, *p);
      continue;
    }
    char pad = ' ';
    int width = 0;
    if (*++p == '0')
      pad = '0', ++p;
    while (*p >= '0' && *p <= '9')
      width = width * 10 + (*p++ - '0');
    switch (*p) {
    case 'd': {
      int v = va_arg(args, int);
      if (v < 0) {
        put_char(&out, '-');
        put_unsigned(&out, (unsigned long)-(long)v, 10, width - 1, pad);
      } else {
        put_unsigned(&out, (unsigned long)v, 10, width, pad);
      }
      break;
    }
    case 'u': put_unsigned(&out, va_arg(args, unsigned), 10, width, pad); break;
    case 'x': put_unsigned(&out, va_arg(args, unsigned), 16, width, pad); break;
    case 'c': put_char(&out, (char)va_arg(args, int)); break;
    case 's': {
      const char *s = va_arg(args, const char *);
      while (*s)
        put_char(&out, *s++);
      break;
    }
    case '%': put_char(&out, '%'); break;
    default: return 0;
    }
  }
  *out.at = '\0';
  return (size_t)(out.at - buffer);
}

static size_t format(char *buffer, size_t size, const char *fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  size_t n = format_v(buffer, size, fmt, args);
  va_end(args);
  return n;
}

static void log_write(log_level level, const char *where, int line, const char *fmt, ...)
{
  static const char *const level_names[] = { "E", "W", "I", "D" };
  char text[64];
  if (level > threshold || !current_sink)
    return;
  size_t n = format(text, sizeof text, "[%s] %s:%d ", level_names[level], where, line);
  current_sink(text, n);
  va_list args;
  va_start(args, fmt);
  n = format_v(text, sizeof text, fmt, args);
  va_end(args);
  current_sink(text, n);
}

#define LOG(level, ...) log_write((level), __func__, __LINE__, __VA_ARGS__)
#define LOG_ERR(...) LOG(LOG_ERROR, __VA_ARGS__)
#define LOG_DBG(...) LOG(LOG_DEBUG, __VA_ARGS__)

static int measure(int channel)
{
  int value = channel * -7;
  LOG(LOG_INFO, "ch%u=%d (%04x)%c", (unsigned)channel, value, (unsigned)value, '\n');
  LOG_DBG("not shown %d", value);
  return value;
}

int main(void)
{
  int total = measure(3) + measure(12);
  LOG_ERR("100%% done: %s", "ok");
  current_sink = NULL;
  LOG_ERR("dropped");
  return (int)(captured_length & 0x7F) + captured[0] + total;
}
