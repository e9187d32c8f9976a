! Measurements with error bars and symbols beside the curve of a model.
program error_bars
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=14), parameter :: files(2) = ['error_bars.pdf', 'error_bars.png']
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
    integer, parameter :: nm = 9, nc = 100
    real :: len(nm), period(nm), err(nm), len2(nm), period2(nm), err2(nm)
    real :: xc(nc), yc(nc), pi
    character(len=80) :: legbuf
    integer :: k
    pi = 4.0 * atan(1.0)
    ! The model: the period of a pendulum, T = 2 pi sqrt(L / g).
    do k = 1, nc
      xc(k) = 0.1 + 1.9 * real(k - 1) / real(nc - 1)
      yc(k) = 2.0 * pi * sqrt(xc(k) / 9.81)
    end do
    ! Two series of measurements, slightly off the model, with their
    ! uncertainties (a stopwatch and a light barrier).
    do k = 1, nm
      len(k) = 0.2 * real(k)
      period(k) = 2.0 * pi * sqrt(len(k) / 9.81) * (1.0 + 0.03 * sin(3.0 * real(k)))
      err(k) = 0.08 + 0.02 * real(mod(k, 3))
      len2(k) = 0.2 * real(k) + 0.1
      period2(k) = 2.0 * pi * sqrt(len2(k) / 9.81) * (1.0 + 0.01 * cos(2.0 * real(k)))
      err2(k) = 0.05
    end do
    call complx()
    call axspos(450, 1800)
    call axslen(2200, 1300)
    call name('Length L [m]', 'X')
    call name('Period T [s]', 'Y')
    call titlin('Period of a pendulum', 1)
    call graf(0.0, 2.0, 0.0, 0.2, 0.0, 3.0, 0.0, 0.5)
    call title()
    call legini(legbuf, 3, 26)
    call legtit(' ')                  ! no title: the default one is German
    ! The model as a plain line.
    call curve(xc, yc, nc)
    ! Each series: error bars with its symbol, then the symbols alone on
    ! a curve without lines, which is what the legend shows.
    call hsymbl(30)                   ! symbol size in plot units
    call color('RED')
    call marker(21)                   ! filled circle
    call errbar(len, period, err, err, nm)
    call incmrk(-1)                   ! symbols only, no line
    call curve(len, period, nm)
    call color('BLUE')
    call marker(16)                   ! filled square
    call errbar(len2, period2, err2, err2, nm)
    call curve(len2, period2, nm)
    call color('FORE')
    call incmrk(0)
    call leglin(legbuf, 'Model $2\pi \sqrt{L/g}$', 1)
    call leglin(legbuf, 'Stopwatch', 2)
    call leglin(legbuf, 'Light barrier', 3)
    call texmod('ON')                 ! the model's formula in the legend
    call legend(legbuf, 8)
    call texmod('OFF')
    call endgrf()
  end subroutine picture
end program error_bars
