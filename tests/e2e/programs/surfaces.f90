! A mesh surface of a Fortran function in a 3-D axis system.
real function waves(x, y)
  implicit none
  real :: x, y
  waves = sin(x) * cos(y)
end function waves

program surfaces
  implicit none
  real, external :: waves, x3dabs
  call metafl('PDF')
  call velini()
  call graf3d(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, -1.5, 1.5, -1.0, 0.5)
  call box3d()
  call surfun(waves, 2, 0.25, 2, 0.25)
  write (*, '(A, F8.2)') 'X3DABS', x3dabs(1.0, 0.0, 0.0)
  call velfin()
end program surfaces
