! Byte files from Fortran: a character buffer written, read back and
! positioned through the lower-case names.
program files
  implicit none
  character(len=40) :: text
  character(len=100) :: back
  integer :: iret, n, pos
  text = 'The quick brown fox jumps over the dog.'
  call openfl('fortran.bin', 3, 1, iret)
  call writfl(3, text, 40, n)
  call closfl(3)
  call openfl('fortran.bin', 3, 0, iret)
  call readfl(3, back, 100, n)
  write (*, '(a, i4, 1x, a)') 'read', n, back(1:n)
  call posifl(3, 4, iret)
  call skipfl(3, 6, iret)
  call tellfl(3, pos)
  call readfl(3, back, 5, n)
  write (*, '(a, i4, 1x, a)') 'at', pos, back(1:n)
  call closfl(3)
end program files
