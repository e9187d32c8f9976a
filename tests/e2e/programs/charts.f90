! Splines and statistics from a Fortran program: a cubic through four points
! read back at its ends and middle, moments before VELINI.
program charts_program
  implicit none
  real :: x(4), y(4), xs(201), ys(201), v
  integer :: n, i
  x = (/ 0., 1., 2., 4. /)
  do i = 1, 4
    y(i) = x(i)**3 - 2. * x(i)
  end do
  call moment(x, 4, 'VARI', v)
  write (*, '(A,F8.4)') 'vari', v
  call metafl('POST')
  call velini()
  call spline(x, y, 4, xs, ys, n)
  write (*, '(A,I4,3F10.4)') 'spline', n, ys(1), ys(101), ys(201)
  call velfin()
end program charts_program
