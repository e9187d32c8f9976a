! Pixel rows from a Fortran program as character arrays, and the size of the
! PNG file of the raster asked for with an empty buffer.
program pixels
  implicit none
  character(len=1) :: row(9), back(9), buf(1)
  integer :: i, n
  call metafl('PPM')
  call velini()
  call imgmod('RGB')
  call imgini()
  do i = 1, 9
    row(i) = char(20 * i)
  end do
  call wpxrow(row, 10, 20, 3)
  call rpxrow(back, 10, 20, 3)
  call imgfin()
  call rbfpng(buf, 0, n)
  print '(9I4)', (ichar(back(i)), i = 1, 9)
  print '(A,L2)', 'png', n > 1000
  call velfin()
end program pixels
