# The demo host's entry point: it does nothing and ends at once.
	.text
	.globl	_start
_start:
	xorl	%eax, %eax
	ret
