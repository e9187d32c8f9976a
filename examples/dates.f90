! A year of daily temperatures on a date axis, with a running mean.
program dates
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=9), parameter :: files(2) = ['dates.pdf', 'dates.png']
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
    integer, parameter :: n = 366
    real :: day(n), temp(n), mean(n), pi, first, last
    character(len=60) :: legbuf
    integer :: k, incdat
    real :: seed
    pi = 4.0 * atan(1.0)
    seed = 12345.0
    ! Day numbers count from a base date; the axis shows them as dates.
    call basdat(1, 1, 2024)
    first = real(incdat(1, 1, 2024))
    last = real(incdat(31, 12, 2024))
    ! The data: a seasonal cycle with day-to-day weather, and its 15-day mean.
    do k = 1, n
      day(k) = first + real(k - 1)
      temp(k) = 9.5 - 9.0 * cos(2.0 * pi * (real(k) - 15.0) / 366.0) + 3.5 * noise(seed)
    end do
    do k = 1, n
      mean(k) = sum(temp(max(1, k - 7):min(n, k + 7))) / real(min(n, k + 7) - max(1, k - 7) + 1)
    end do
    call complx()
    call axspos(400, 1800)
    call axslen(2300, 1300)
    call labels('DATE', 'X')          ! X labels are dates ...
    call labmod('STEP', 'MONTH', 'X') ! ... on the first of every month
    call labmod('YEAR', 'NONE', 'X')  ! as day and month name only
    call labmod('DAY', 'NONE', 'X')
    call labdig(-1, 'Y')              ! whole degrees
    call name('2024', 'X')
    ! Control characters on: '[' raises a small o as the degree sign, '$'
    ! ends the raise (the stroke fonts have no degree sign of their own).
    call mixalf()
    call name('Temperature ([o$C)', 'Y')
    call titlin('Daily mean temperature at a station', 1)
    call graf(first, last + 1.0, first, 30.0, -5.0, 25.0, -5.0, 5.0)
    call title()
    ! The freezing point as a dashed line across the axis system.
    call dash()
    call xaxgit()
    call solid()
    ! The legend is started before the items it names: each records its entry.
    call legini(legbuf, 2, 24)
    call legtit(' ')                  ! no title: the default one is German
    call leglin(legbuf, 'Daily mean', 1)
    call leglin(legbuf, '15-day running mean', 2)
    call color('BLUE')
    call curve(day, temp, n)
    call color('RED')
    call linwid(6)
    call curve(day, mean, n)
    call linwid(1)
    call color('FORE')
    call legend(legbuf, 8)
    call endgrf()
  end subroutine picture

  ! The weather: pseudo-random numbers in -1..1, the same on every run.
  real function noise(seed)
    real, intent(inout) :: seed
    seed = mod(16807.0 * seed, 2147483647.0)
    noise = 2.0 * seed / 2147483647.0 - 1.0
  end function noise
end program dates
