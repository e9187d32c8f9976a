! A PNG plot from a Fortran program: a line, then the picture written once
! more under a name given as a Fortran string.
program raster
  implicit none
  call metafl('PNG')
  call velini()
  call setclr(50)
  call line(100, 200, 2800, 200)
  call rpng('fortran.png')
  call velfin()
end program raster
