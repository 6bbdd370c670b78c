; The test bench's program around the library: routines the C++ support routines call back
; (an object's constructor or destructor, which counts its calls in ?bench_calls and notes
; the object in ?bench_object, near and far, and both with the object in ?e0 as 24-bit data
; pointers pass it (_e); an allocation function answering the block at 0x1000, in ?e0 in
; those; the bounds of the linker's init table, which the bench reads for what the start-up
; would initialise), then a REQUIRE of every routine of the library, which brings the
; virtual registers along.
        MODULE  ?bench
        PUBLIC  ?bench_routine, ?bench_routine_f, ?bench_allocate, ?bench_allocate_f
        PUBLIC  ?bench_routine_e, ?bench_routine_f_e, ?bench_allocate_e, ?bench_allocate_f_e
        PUBLIC  ?bench_calls, ?bench_object
        EXTERN  ?b1, ?w1
        EXTERN  .init_table$$Base, .init_table$$Limit
        SECTION .bench.bss:DATA:ROOT(0)
?bench_calls:
        DS8     1
?bench_object:
        DS8     2
        SECTION .bench.text:CODE:ROOT(0)
?bench_routine:
        INC     L:?bench_calls
        LDW     L:?bench_object, X
        RET
?bench_routine_f:
        INC     L:?bench_calls
        LDW     L:?bench_object, X
        RETF
?bench_allocate:
        LDW     X, #0x1000
        RET
?bench_allocate_f:
        LDW     X, #0x1000
        RETF
?bench_routine_e:
        INC     L:?bench_calls
        LDW     X, S:?w1
        LDW     L:?bench_object, X
        RET
?bench_routine_f_e:
        INC     L:?bench_calls
        LDW     X, S:?w1
        LDW     L:?bench_object, X
        RETF
?bench_allocate_e:
        CLR     S:?b1
        LDW     X, #0x1000
        LDW     S:?w1, X
        RET
?bench_allocate_f_e:
        CLR     S:?b1
        LDW     X, #0x1000
        LDW     S:?w1, X
        RETF
?bench_init_table:
        DC24    .init_table$$Base, .init_table$$Limit
