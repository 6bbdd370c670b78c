/* Two enumerations: the one with ten enumerators gets a debug unit of its own. */
enum nine { n0, n1, n2, n3, n4, n5, n6, n7, n8 };
enum ten { t0, t1, t2, t3, t4, t5, t6, t7, t8, t9 };
