! TRIANG from a Fortran program: a 3 x 3 grid with one point given twice.
program triangulation
  implicit none
  real :: x(13), y(13)
  integer :: i1(21), i2(21), i3(21), ntri, k
  do k = 0, 8
    x(k + 1) = real(mod(k, 3))
    y(k + 1) = real(k / 3)
  end do
  x(10) = 1.0
  y(10) = 1.0
  call triang(x, y, 10, i1, i2, i3, 21, ntri)
  write (*, '(A,I3)') 'ntri', ntri
  do k = 1, ntri
    write (*, '(3I3)') i1(k), i2(k), i3(k)
  end do
  call triang(x, y, 10, i1, i2, i3, 20, ntri)
  write (*, '(A,I3)') 'ntri', ntri
end program triangulation
