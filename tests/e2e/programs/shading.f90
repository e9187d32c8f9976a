! A lit, flat-shaded sphere from a Fortran parametric function on PostScript,
! and the lit colour of a point facing the default light.
real function sphere(u, v, iopt)
  implicit none
  real :: u, v
  integer :: iopt
  select case (iopt)
  case (1)
    sphere = cos(u) * cos(v)
  case (2)
    sphere = sin(u) * cos(v)
  case default
    sphere = sin(v)
  end select
end function sphere

program shading
  implicit none
  real, external :: sphere
  real :: pi, s
  integer :: iclr
  pi = 4.0 * atan(1.0)
  call metafl('PS')
  call velini()
  call graf3d(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5)
  call light('ON')
  s = sqrt(57.0)
  call getlit(0.0, 0.0, 0.0, 4.0 / s, -5.0 / s, 4.0 / s, iclr)
  write (*, '(A, I10)') 'GETLIT', iclr
  call surfcp(sphere, 0.0, 2.0 * pi, pi / 8.0, -pi / 2.0, pi / 2.0, pi / 8.0)
  call velfin()
end program shading
