; The instructions of directives.s after expansion, in the outside assembler's syntax, laid
; out as linked there: .near_func.text from 0x8000, the 15-byte init table after it, then
; .helper.text, and the strong helper and ext of the link at 0x803D and 0x803E.
	helper = 0x803D
	ext = 0x803E
	.area CODE (ABS)
	.org 0x8000
entry:	ldw x,#5
	jra 1$
	nop
1$:	incw x
	ldw y,#3
	jra 2$
	nop
2$:	incw y
	clr a
	ld a,#2
	call helper
	call ext
	ret
	.org 0x8029
weak:	nop
	nop
	pushw x
	pushw y
	ld a,#0x61
	ld a,#0x62
	nop
	ldw x,#1
	jra 3$
	nop
3$:	incw x
	ld a,#2
	ret
