! A user map projection written in Fortran, as an application registers it
! with SETCBK: it receives the longitude and the latitude by address and
! overwrites them. Compiled with -fno-underscoring (and -fdefault-real-8 for
! the double-precision tests).
subroutine fortran_projection(x, y)
  implicit none
  real, intent(inout) :: x, y
  real :: lon
  lon = x
  x = 2 * lon + y
  y = 10 * y - 1
end subroutine fortran_projection
