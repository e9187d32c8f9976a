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
    call axends('NOFIRST', 'Y')       ! one label, not two, where x and y meet
    call labdig(-1, 'XYZ')
    call name('x', 'X')
    call name('y', 'Y')
    call name('z', 'Z')
    call titlin('A lit, shaded surface', 1)
    ! The eye on the side of the pit, so that it is seen from above; from the
    ! other side its underside would hang below the surface's edge.
    call view3d(5.5, -4.0, 4.0, 'ABS')
    ! The z axis reaches above the highest peak (8.1): what lies outside it
    ! is cut off.
    call graf3d(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, -8.0, 10.0, -8.0, 2.0)
    call title()
    call box3d()
    ! The colour of each cell comes from its height; the light shades it.
    call light('ON')
    call litpos(1, 6.0, -3.0, 8.0, 'ABS')   ! the lamp above, behind the eye
    call litopt(1, 1.0, 'AMBI')       ! full ambient light: slopes turned away
                                      ! from the lamp are black without it
    call surshd(x, n, y, n, z)
    call endgrf()
  end subroutine picture
end program surface
