! Bars and spheres in a 3-D axis box: a histogram of two variables, and
! spheres that mark the peaks of a model fitted to it.
program bars_spheres
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=16), parameter :: files(2) = ['bars_spheres.pdf', 'bars_spheres.png']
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
    integer, parameter :: nx = 6, ny = 5, n = nx * ny
    real :: x(n), y(n), z1(n), z2(n), wx(n), wy(n)
    integer :: colours(n), i, j, k, intrgb
    real :: f
    ! The data: counts (in thousands) in 6 x 5 classes of two variables; each bar is
    ! coloured from blue (few) to red (many).
    k = 0
    do j = 1, ny
      do i = 1, nx
        k = k + 1
        x(k) = real(i)
        y(k) = real(j)
        z1(k) = 0.0
        z2(k) = 0.2 + 4.0 * exp(-((x(k) - 2.5) ** 2 + (y(k) - 3.5) ** 2) / 3.0) &
                    + 2.5 * exp(-((x(k) - 5.0) ** 2 + (y(k) - 1.5) ** 2) / 2.0)
        wx(k) = 0.7
        wy(k) = 0.7
        f = min(1.0, z2(k) / 4.5)
        colours(k) = intrgb(f, 0.3, 1.0 - f)
      end do
    end do
    call complx()
    call axspos(550, 1800)
    call axslen(1900, 1450)
    call labl3d('HORI')               ! axis labels upright on the page
    call labdig(-1, 'XYZ')
    call ticks(1, 'XY')               ! one tick per class
    call name('Class of a', 'X')
    call name('Class of b', 'Y')
    call name('Count [1000]', 'Z')
    call titlin('Bars and spheres in 3-D', 1)
    ! A box of 3 x 2.5 x 3 gives every axis the same length per unit, so that
    ! the spheres are round.
    call axis3d(3.0, 2.5, 3.0)
    call view3d(-6.0, -8.0, 5.0, 'ABS')
    call graf3d(0.5, 6.5, 1.0, 1.0, 0.5, 5.5, 1.0, 1.0, 0.0, 6.0, 0.0, 1.0)
    call title()
    call box3d()
    call bars3d(x, y, z1, z2, wx, wy, colours, n)
    ! Two lit spheres above the peaks of the model.
    call light('ON')
    call litpos(1, -4.0, -8.0, 8.0, 'ABS')   ! the light above the viewer's left shoulder
    call matop3(1.0, 0.8, 0.1, 'DIFFUSE')    ! a golden material
    call sphe3d(2.5, 3.5, 5.1, 0.4, 30, 20)
    call sphe3d(5.0, 1.5, 3.6, 0.4, 30, 20)
    call light('OFF')
    call color('FORE')
    call endgrf()
  end subroutine picture
end program bars_spheres
