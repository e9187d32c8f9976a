! A colour axis system from Fortran: COLRAY of values around the z range,
! points with CURVE3 (one outside the X scaling), a matrix with CRVMAT.
program colour_plots
  implicit none
  real :: z(3, 3), x(2), y(2), zp(2), zr(5)
  integer :: nr(5), i, j
  do j = 1, 3
    do i = 1, 3
      z(i, j) = real(i + j) / 6.0
    end do
  end do
  call metafl('PDF')
  call velini()
  call autres(3, 3)
  call graf3(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0, 0.0, 254.0, 0.0, 50.0)
  zr = (/ 0.0, 253.9, 254.0, 254.1, -0.1 /)
  call colray(zr, nr, 5)
  write (*, '(A, 5I4)') 'COLRAY', nr
  call crvmat(z, 3, 3, 2, 2)
  x = (/ 5.0, 11.0 /)
  y = (/ 5.0, 5.0 /)
  zp = (/ 100.0, 100.0 /)
  call curve3(x, y, zp, 2)
  call endgrf()
  call velfin()
end program colour_plots
