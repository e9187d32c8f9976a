! A shaded surface lit by a light source, coloured by height.
program surface
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=11), parameter :: files(2) = ['surface.pdf', 'surface.png']
  integer :: i
  call filmod('DELE')               ! overwrite the files of an earlier run
  do i = 1, 2
    call metafl(formats(i))
    call setfil(files(i))
    call scrmod('REVERS')           ! white background: a PNG is black otherwise
    call imgfmt('RGB')              ! true colours in a PNG, not the nearest of 256
    call velini()
    call picture()
    call velfin()
  end do
contains
  subroutine picture()
    integer, parameter :: n = 50
    real :: x(n), y(n), z(n, n)
    integer :: i, j
    ! The data: three peaks and a pit on -3..3 by -3..3.
    do i = 1, n
      x(i) = -3.0 + 6.0 * real(i - 1) / real(n - 1)
      y(i) = x(i)
    end do
    do j = 1, n
      do i = 1, n
        z(i, j) = 3.0 * (1.0 - x(i)) ** 2 * exp(-x(i) ** 2 - (y(j) + 1.0) ** 2) &
                - 10.0 * (x(i) / 5.0 - x(i) ** 3 - y(j) ** 5) * exp(-x(i) ** 2 - y(j) ** 2) &
                - exp(-(x(i) + 1.0) ** 2 - y(j) ** 2) / 3.0
      end do
    end do
    call complx()
    call axspos(550, 1800)
    call axslen(1900, 1450)
    call labl3d('HORI')               ! axis labels upright on the page
    call axends('NOFIRST', 'Y')       ! x and y both start at the front corner
    call labdig(-1, 'XYZ')
    call name('x', 'X')
    call name('y', 'Y')
    call name('z', 'Z')
    call titlin('A lit, shaded surface', 1)
    call view3d(-4.0, -5.5, 4.0, 'ABS')
    call graf3d(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, -8.0, 8.0, -8.0, 2.0)
    call title()
    call box3d()
    ! The colour of each cell comes from its height; the light shades it.
    call light('ON')
    call litpos(1, -2.0, -4.0, 5.0, 'ABS')
    call surshd(x, n, y, n, z)
    call endgrf()
  end subroutine picture
end program surface
