! Level check, warnings, sorting and version from a Fortran program.
program basics
  implicit none
  real :: x(3), y(3), v
  integer :: level
  x = (/ 2.0, 1.0, 1.0 /)
  y = (/ 10.0, 20.0, 30.0 /)
  call nochek()
  call errdev('XYZ')
  call sortr2(x, y, 3, 'A')
  write (*, '(A,3F5.1,A,3F5.1)') 'x =', x, '  y =', y
  call sortr2(x, y, 3, 'Q')
  call getver(v)
  call getlev(level)
  write (*, '(A,F4.1,A,I2)') 'version', v, ' level', level
  ! The double-precision build takes -fdefault-real-8 with -fdefault-double-8:
  ! DOUBLE PRECISION and 1.0D0 stay 8 bytes, as the library's reals are.
  write (*, '(A,I4,A,I4)') 'real', storage_size(v), ' double precision', storage_size(1.0d0)
end program basics
