! Filled areas, bars and a sector standing on the axes and frames of six
! small axis systems, with and without outlines: the lines stay visible.
program fills_on_axes
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=17), parameter :: files(2) = ['fills_on_axes.pdf', 'fills_on_axes.png']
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
    integer, parameter :: n = 41
    real :: x(n), y(n), lo(n), hx(n + 2), hy(n + 2)
    real :: ux(8), uy(8), bx(4), by(4), b0(4)
    integer :: k, grey, blue, intrgb
    do k = 1, n
      x(k) = 0.25 * real(k - 1)
      y(k) = 6.0 * exp(-((x(k) - 5.0) / 1.6)**2)
      lo(k) = 1.5 * sin(0.6 * x(k)) - 0.5
    end do
    grey = intrgb(0.82, 0.82, 0.82)
    blue = intrgb(0.62, 0.78, 0.95)
    call nochek()                     ! points below the axis systems are meant: no warnings
    call complx()
    call height(25)
    call htitle(30)
    call shdpat(16)                   ! solid fills

    ! Rectangles standing on the x axis and leaning on the y axis, with
    ! their outlines.
    call axes(250, 850, 'Rectangles on the axes')
    call setclr(grey)
    call rlarea([1.0, 4.0, 4.0, 1.0], [0.0, 0.0, 5.0, 5.0], 4)
    call rlarea([0.0, 9.0, 9.0, 0.0], [6.0, 6.0, 7.0, 7.0], 4)
    call color('FORE')
    call endgrf()

    ! Bars from the lower frame up.
    call axes(1200, 850, 'Bars on the frame')
    bx = [2.0, 4.0, 6.0, 8.0]
    by = [3.0, 7.0, 5.0, 8.0]
    b0 = 0.0
    call setclr(blue)
    call bars(bx, b0, by, 4)
    call color('FORE')
    call endgrf()

    ! The band between two curves, the lower one reaching below the axis
    ! system, with its outline.
    call axes(2150, 850, 'Between two curves')
    call setclr(grey)
    call shdpat(16)                   ! each fill leaves the next pattern of the cycle
    call shdcrv(x, y, n, x, lo, n)
    call color('FORE')
    call curve(x, y, n)
    call endgrf()

    ! From here on areas are filled without their outlines.
    call noarln()

    ! A hump under a curve, shaded down to the x axis, and a U whose arms
    ! stand on the axis, joined below the axis system.
    call axes(250, 1800, 'Hump and U without outlines')
    hx(1:n) = x
    hy(1:n) = y
    hx(n + 1:) = [10.0, 0.0]
    hy(n + 1:) = 0.0
    call setclr(grey)
    call shdpat(16)
    call rlarea(hx, hy, n + 2)
    call color('FORE')
    call curve(x, y, n)
    ux = [0.5, 1.5, 1.5, 8.5, 8.5, 9.5, 9.5, 0.5]
    uy = [7.0, 7.0, -2.0, -2.0, 7.0, 7.0, -3.0, -3.0]
    call setclr(blue)
    call shdpat(16)
    call rlarea(ux, uy, 8)
    call color('FORE')
    call endgrf()

    ! A quarter disc on the corner of the axes and a half disc standing
    ! on the x axis.
    call axes(1200, 1800, 'Sectors on the axes')
    call shdpat(16)
    call rlsec(0.0, 0.0, 0.0, 6.0, 0.0, 90.0, grey)
    call rlsec(7.5, 0.0, 0.0, 2.0, 0.0, 180.0, blue)
    call endgrf()

    ! A clipping window in a frame just outside it, an area far beyond it
    ! filled with a wide pen, and a sector whose centre lies outside it.
    call messag('Wide pen in a window', 2280, 1180)
    call line(2150, 1240, 2850, 1240)
    call line(2850, 1240, 2850, 1800)
    call line(2850, 1800, 2150, 1800)
    call line(2150, 1800, 2150, 1240)
    call clpwin(2156, 1246, 689, 549)
    call linwid(15)
    call setclr(grey)
    call shdpat(16)
    call areaf([2050, 2600, 2950, 2400], [1700, 1100, 1500, 1900], 4)
    call sector(2900, 1850, 0, 280, 90.0, 180.0, blue)
  end subroutine picture

  ! An axis system 0..10 by 0..8 with its lower left corner at (nx, ny)
  ! and a title; what follows is drawn in it until endgrf.
  subroutine axes(nx, ny, text)
    integer, intent(in) :: nx, ny
    character(len=*), intent(in) :: text
    call axspos(nx, ny)
    call axslen(700, 560)
    call labdig(-1, 'XY')             ! whole numbers on both axes
    call titlin(text, 4)
    call graf(0.0, 10.0, 0.0, 2.0, 0.0, 8.0, 0.0, 2.0)
    call title()
  end subroutine axes
end program fills_on_axes
