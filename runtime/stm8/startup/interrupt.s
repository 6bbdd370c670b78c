; _interrupt_<n>: the handler of vector n that the library gives a program without its own,
; one member per vector, taken in only when the program does not define the vector:
; INTERRUPT n.
INTERRUPT MACRO n
        MODULE  _interrupt_<n>
        PUBLIC  _interrupt_<n>
        EXTERN  __unhandled_interrupt
        SECTION .near_func.text:CODE:NOROOT(0)
_interrupt_<n>:
        LD      A, #n
        JP      L:__unhandled_interrupt
        ENDM
