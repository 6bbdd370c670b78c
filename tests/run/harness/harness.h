/* The run harness of the whole-program tests: a program's output goes into a RAM buffer that
   the runner reads after the program has ended at a BREAK. The same harness serves both
   compilers; a program is compiled with its main renamed to program_main. */
#ifndef RUN_HARNESS_H
#define RUN_HARNESS_H

#define SIM_OUTPUT_SIZE 256

#ifdef __cplusplus
extern "C" {
#endif

/* kvcstm8's small data model gives statics __tiny memory, 256 bytes in all: the buffer is a
   __near object there. */
#if defined(__KVCSTM8__) && __DATA_MODEL__ == __SMALL_DATA_MODEL__
#define SIM_OUTPUT_NEAR 1
#pragma language=extended
extern __near unsigned char sim_output[SIM_OUTPUT_SIZE];
#pragma language=default
#else
extern unsigned char sim_output[SIM_OUTPUT_SIZE];
#endif
extern unsigned int sim_output_count;

int putchar(int c);
/* %c %s %d %u %x %X %ld %lu %lx %lX and %%. %X reads a 32-bit argument with or without the
   l: csmith prints its uint32_t checksum with "%X" on a target whose int has 16 bits. */
int printf(const char *format, ...);
/* The program's main under the name it is compiled with; declared here so that a C++
   program's main has C linkage too. */
int program_main(void);

#ifdef __cplusplus
}
#endif

#endif
