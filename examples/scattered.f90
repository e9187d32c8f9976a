! Contours of scattered measurements: the points are triangulated, and the
! contour lines run through the triangles.
program scattered
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=13), parameter :: files(2) = ['scattered.pdf', 'scattered.png']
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
    integer, parameter :: n = 300, nmax = 2 * n + 1
    ! TRIANG needs three more places in x and y for its enclosing triangle.
    real :: x(n + 3), y(n + 3), z(n), seed
    integer :: i1(nmax), i2(nmax), i3(nmax), ntri, k, intrgb
    character(len=60) :: legbuf
    seed = 4711.0
    ! The data: depths of a lake measured at random places (metres).
    do k = 1, n
      x(k) = 10.0 * uniform(seed)
      y(k) = 10.0 * uniform(seed)
      z(k) = 12.0 * exp(-((x(k) - 4.0) ** 2 + (y(k) - 6.0) ** 2) / 8.0) &
           + 6.0 * exp(-((x(k) - 7.5) ** 2 + (y(k) - 2.5) ** 2) / 3.0)
    end do
    ! The Delaunay triangulation of the points.
    call triang(x, y, n, i1, i2, i3, nmax, ntri)
    call complx()
    call axspos(650, 1850)
    call axslen(1500, 1500)
    call labdig(-1, 'XY')
    call name('East [km]', 'X')
    call name('North [km]', 'Y')
    call titlin('Depth of a lake from 300 soundings', 1)
    call graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
    call title()
    ! The triangles in light grey, the soundings as small dots.
    call setrgb(0.8, 0.8, 0.8)
    do k = 1, ntri
      call rline(x(i1(k)), y(i1(k)), x(i2(k)), y(i2(k)))
      call rline(x(i2(k)), y(i2(k)), x(i3(k)), y(i3(k)))
      call rline(x(i3(k)), y(i3(k)), x(i1(k)), y(i1(k)))
    end do
    call color('FORE')
    call hsymbl(12)
    call incmrk(-1)
    call marker(21)
    call curve(x, y, n)
    call incmrk(0)
    ! Contour lines every 2 m, labelled, in blue.
    call color('BLUE')
    call labels('FLOAT', 'CONTUR')
    call labdig(-1, 'CONTUR')
    do k = 1, 6
      call contri(x, y, z, n, i1, i2, i3, ntri, 2.0 * real(k))
    end do
    call color('FORE')
    ! The contour routines number legend entries by level, so the entries
    ! are given explicitly: a dot without a line, and a blue line.
    call legini(legbuf, 2, 20)
    call legtit(' ')                  ! no title: the default one is German
    call legpat(-1, 1, 21, -1, -1, 1)
    call legpat(0, 1, -1, intrgb(0.0, 0.0, 1.0), -1, 2)
    call leglin(legbuf, 'Soundings', 1)
    call leglin(legbuf, 'Depth [m]', 2)
    call legpos(2300, 350)
    call legend(legbuf, 3)
    call endgrf()
  end subroutine picture

  ! Pseudo-random numbers in 0..1, the same on every run.
  real function uniform(seed)
    real, intent(inout) :: seed
    seed = mod(16807.0 * seed, 2147483647.0)
    uniform = seed / 2147483647.0
  end function uniform
end program scattered
