/* #if arithmetic: each line selects the group that names its value. */
#if 1 + 2 * 3 == 7
expr0_true
#else
expr0_false
#endif
#if (1 + 2) * 3 == 9
expr1_true
#else
expr1_false
#endif
#if 10 - 4 - 3 == 3
expr2_true
#else
expr2_false
#endif
#if 100 / 7 == 14
expr3_true
#else
expr3_false
#endif
#if -100 / 7 == -14
expr4_true
#else
expr4_false
#endif
#if -100 % 7 == -2
expr5_true
#else
expr5_false
#endif
#if 100 % -7 == 2
expr6_true
#else
expr6_false
#endif
#if 1 << 10 == 1024
expr7_true
#else
expr7_false
#endif
#if -16 >> 2 == -4
expr8_true
#else
expr8_false
#endif
#if 0xF0 >> 4 == 15
expr9_true
#else
expr9_false
#endif
#if (5 & 3) == 1
expr10_true
#else
expr10_false
#endif
#if (5 | 3) == 7
expr11_true
#else
expr11_false
#endif
#if (5 ^ 3) == 6
expr12_true
#else
expr12_false
#endif
#if ~5 == -6
expr13_true
#else
expr13_false
#endif
#if -(-3) == 3
expr14_true
#else
expr14_false
#endif
#if +4 == 4
expr15_true
#else
expr15_false
#endif
#if !0 == 1
expr16_true
#else
expr16_false
#endif
#if !7 == 0
expr17_true
#else
expr17_false
#endif
#if 1 < 2 && 2 <= 2 && 3 > 2 && 3 >= 3
expr18_true
#else
expr18_false
#endif
#if 1 != 2
expr19_true
#else
expr19_false
#endif
#if -1 < 0
expr20_true
#else
expr20_false
#endif
#if -1 < 0u
expr21_true
#else
expr21_false
#endif
#if -1 > 0u
expr22_true
#else
expr22_false
#endif
#if 0u - 1 > 0
expr23_true
#else
expr23_false
#endif
#if 1 ? 2 : 3
expr24_true
#else
expr24_false
#endif
#if 0 ? 2 : 3
expr25_true
#else
expr25_false
#endif
#if (0 ? 2 : 3) == 3
expr26_true
#else
expr26_false
#endif
#if 1 ? 0 ? 5 : 6 : 7
expr27_true
#else
expr27_false
#endif
#if (1 ? -1 : 0u) > 0
expr28_true
#else
expr28_false
#endif
#if 0 && 1 / 0
expr29_true
#else
expr29_false
#endif
#if 1 || 1 / 0
expr30_true
#else
expr30_false
#endif
#if 0 ? 1 / 0 : 4
expr31_true
#else
expr31_false
#endif
#if 1 ? 4 : 1 % 0
expr32_true
#else
expr32_false
#endif
#if 'A' == 65
expr33_true
#else
expr33_false
#endif
#if '\n' == 10
expr34_true
#else
expr34_false
#endif
#if '\377' < 0 || '\377' > 0
expr35_true
#else
expr35_false
#endif
#if defined(FOO) == 0
expr36_true
#else
expr36_false
#endif
#if !defined FOO + 1 == 2
expr37_true
#else
expr37_false
#endif
#if (2 > 1) + (3 > 2) == 2
expr38_true
#else
expr38_false
#endif
#if 1 + 2 << 3 == 24
expr39_true
#else
expr39_false
#endif
#if 6 & 3 ^ 1 | 8
expr40_true
#else
expr40_false
#endif
#if 1 == 1 == 1
expr41_true
#else
expr41_false
#endif
#if (3 < 2 < 1) == 1
expr42_true
#else
expr42_false
#endif
#if 0x7fffffff > 0
expr43_true
#else
expr43_false
#endif
#if -2147483647 - 1 < 0
expr44_true
#else
expr44_false
#endif
#if 65535 * 2 == 131070
expr45_true
#else
expr45_false
#endif
#if 40000 + 40000 == 80000
expr46_true
#else
expr46_false
#endif
#if 32767 + 1 > 0
expr47_true
#else
expr47_false
#endif
#if (-1) / 2 == 0
expr48_true
#else
expr48_false
#endif
#if 7 / 2 * 2 == 6
expr49_true
#else
expr49_false
#endif
#if 1 - - 1 == 2
expr50_true
#else
expr50_false
#endif
#if ~0u == 0xffffffff || ~0u > 0xffffffff
expr51_true
#else
expr51_false
#endif
