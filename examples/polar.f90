! A polar plot: the radiation pattern of two antennas.
program polar_plot
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=9), parameter :: files(2) = ['polar.pdf', 'polar.png']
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
    integer, parameter :: n = 361
    real :: phi(n), dipole(n), yagi(n), pi
    character(len=60) :: legbuf
    integer :: k
    pi = 4.0 * atan(1.0)
    ! The data: relative field strength over the angle phi (radians, as
    ! polar curves take their angles) of a dipole and a directional antenna.
    do k = 1, n
      phi(k) = 2.0 * pi * real(k - 1) / real(n - 1)
      dipole(k) = abs(sin(phi(k)))    ! along the x axis, it radiates across it
      yagi(k) = (0.55 + 0.45 * cos(phi(k))) ** 3
    end do
    call complx()
    call axspos(750, 1850)
    call axslen(1450, 1450)
    call axends('NOFIRST', 'X')       ! no radius label 0.0 in the crowded centre
    call labdig(1, 'X')               ! radii 0.2, 0.4, ...
    call labdig(-1, 'Y')              ! whole degrees around the circle
    call titlin('Radiation patterns', 1)
    ! The grid goes first, so that the axes and curves lie on top of it: an
    ! axis system set up without drawing (NOGRAF) holds light grey circles at
    ! every radius label and rays every 30 degrees, then the axes are drawn.
    call nograf()
    call polar(1.0, 0.0, 0.2, 0.0, 30.0)
    call setrgb(0.75, 0.75, 0.75)
    call grdpol(1, 12)
    call endgrf()
    call reset('NOGRAF')
    call color('FORE')
    ! Radius from 0 to 1 labelled every 0.2, angles labelled every 30 degrees.
    call polar(1.0, 0.0, 0.2, 0.0, 30.0)
    call title()
    ! The legend is started before the items it names: each records its entry.
    call legini(legbuf, 2, 20)
    call legtit(' ')                  ! no title: the default one is German
    call leglin(legbuf, 'Dipole', 1)
    call leglin(legbuf, 'Directional', 2)
    call linwid(4)
    call color('BLUE')
    call curve(dipole, phi, n)
    call color('RED')
    call curve(yagi, phi, n)
    call linwid(1)
    call color('FORE')
    call legpos(2150, 300)
    call legend(legbuf, 3)
    call endgrf()
  end subroutine picture
end program polar_plot
