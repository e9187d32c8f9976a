! Strings from Fortran: lengths, the character-function getters and a string
! drawn into the metafile.
program text
  implicit none
  integer :: nlmess, nlnumb, n
  character(len=10) :: getalf, name
  character(len=1) :: getmix
  real :: x
  call metafl('GKSM')
  call velini()
  write(*, '(a, i0)') 'ABC ', nlmess('ABC')
  call basalf('MATH')
  name = getalf()
  write(*, '(2a)') 'alphabet ', name
  write(*, '(2a)') 'tex ', getmix('TEX')
  x = 1234567.5
  n = 1
  call numode('COMM', 'POIN', 'NONE', 'NOEQ')
  write(*, '(a, i0)') 'number ', nlnumb(x, n)
  call messag('Hello', 100, 100)
  call velfin()
end program text
