! Dates, number strings and label names from a Fortran program.
program axis_settings
  implicit none
  character(len=12) :: s
  character(len=8) :: cx, cy, cz
  integer :: nl, d, m, y
  integer, external :: incdat
  call basdat(1, 1, 2000)
  call trfdat(59, d, m, y)
  write (*, '(A,3I5)') 'trfdat', d, m, y
  write (*, '(A,I6)') 'incdat', incdat(1, 1, 2001)
  call fcha(-0.001, 2, nl, s)
  write (*, '(A,I3,3A)') 'fcha', nl, ' [', s, ']'
  call intcha(123456, nl, s)
  write (*, '(A,I3,3A)') 'intcha', nl, ' [', s, ']'
  call metafl('POST')
  call velini()
  call labels('HOUR', 'XYZ')
  call labels('DMAP', 'Y')
  call getlab(cx, cy, cz)
  write (*, '(7A)') 'getlab [', cx, '] [', cy, '] [', cz, ']'
  call velfin()
end program axis_settings
