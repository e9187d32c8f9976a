! The world in three projections: shaded continents, coastlines and a grid
! of meridians and parallels.
program world_maps
  implicit none
  character(len=3), parameter :: formats(2) = ['PDF', 'PNG']
  character(len=14), parameter :: files(2) = ['world_maps.pdf', 'world_maps.png']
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
    integer, parameter :: n = 100
    real :: lon(n), lat(n)
    ! The great circle from Tokyo to San Francisco, which crosses the date line.
    call great_circle(139.7, 35.7, -122.4, 37.8, lon, lat, n)
    call complx()
    call height(30)
    call labdig(-1, 'XY')             ! whole degrees on the map axes
    call txtjus('CENTER')             ! texts centred on their position
    call messag('The world in three projections', 1485, 60)
    call txtjus('LEFT')

    ! Winkel's tripel projection of the whole world, with a flight route.
    call projct('WINK')
    call axspos(100, 1600)
    call axslen(1900, 1070)           ! the map's own proportions, about 1.77 : 1
    call titlin('Winkel tripel, the route Tokyo - San Francisco', 4)
    call grafmp(-180.0, 180.0, -180.0, 60.0, -90.0, 90.0, -90.0, 30.0)
    call title()
    call continents()
    call setrgb(0.8, 0.0, 0.0)
    call linwid(3)
    call route(lon, lat, n)
    call linwid(1)
    call color('FORE')
    call endgrf()

    ! An orthographic view of the globe centred on Europe and Africa.
    call projct('ORTH')
    call mappol(15.0, 30.0)
    call axspos(2080, 1100)
    call axslen(800, 800)
    call titlin('Orthographic', 4)
    call grafmp(-180.0, 180.0, -180.0, 30.0, -90.0, 90.0, -90.0, 30.0)
    call title()
    call continents()
    call endgrf()

    ! Europe in a conformal conic projection, with labelled axes.
    call projct('CONF')
    call axspos(2180, 1950)
    call axslen(700, 580)
    call titlin('Conformal conic', 4)
    call grafmp(-20.0, 40.0, -20.0, 20.0, 35.0, 70.0, 40.0, 10.0)
    call title()
    call continents()
    call endgrf()
  end subroutine picture

  subroutine continents()
    ! Land in a light green, coastlines and borders in dark blue, and the
    ! grid of meridians and parallels in grey.
    call shdpat(16)
    call setrgb(0.80, 0.90, 0.72)
    call shdmap('ALL')
    call setrgb(0.15, 0.25, 0.45)
    call world()
    call setrgb(0.6, 0.6, 0.6)
    call gridmp(1, 1)
    call color('FORE')
  end subroutine continents

  ! Plots a route whose longitudes jump from 180 to -180 where it crosses
  ! the date line as two curves that end on the map's edges: CURVMP joins
  ! two points the way their longitudes go, so one curve would go round the
  ! world the other way, and points beyond 180 lie outside the axis scaling.
  subroutine route(lon, lat, n)
    integer, intent(in) :: n
    real, intent(in) :: lon(n), lat(n)
    real :: x(n + 1), y(n + 1), t, ycross
    integer :: k
    do k = 2, n
      if (abs(lon(k) - lon(k - 1)) > 180.0) then
        ! The latitude where the step crosses the date line, interpolated.
        t = (sign(180.0, lon(k - 1)) - lon(k - 1)) / (lon(k) + sign(360.0, lon(k - 1)) - lon(k - 1))
        ycross = lat(k - 1) + t * (lat(k) - lat(k - 1))
        x(1:k - 1) = lon(1:k - 1)
        y(1:k - 1) = lat(1:k - 1)
        x(k) = sign(180.0, lon(k - 1))
        y(k) = ycross
        call curvmp(x, y, k)
        ! The next piece starts on the other edge.
        x(1) = -sign(180.0, lon(k - 1))
        y(1) = ycross
        x(2:n - k + 2) = lon(k:n)
        y(2:n - k + 2) = lat(k:n)
        call curvmp(x, y, n - k + 2)
        return
      end if
    end do
    call curvmp(lon, lat, n)
  end subroutine route

  ! n points along the great circle from (lon1, lat1) to (lon2, lat2), degrees.
  subroutine great_circle(lon1, lat1, lon2, lat2, lon, lat, n)
    real, intent(in) :: lon1, lat1, lon2, lat2
    integer, intent(in) :: n
    real, intent(out) :: lon(n), lat(n)
    real :: d, p1(3), p2(3), p(3), w, t, rad
    integer :: k
    rad = atan(1.0) / 45.0
    p1 = [cos(lat1 * rad) * cos(lon1 * rad), cos(lat1 * rad) * sin(lon1 * rad), sin(lat1 * rad)]
    p2 = [cos(lat2 * rad) * cos(lon2 * rad), cos(lat2 * rad) * sin(lon2 * rad), sin(lat2 * rad)]
    d = acos(dot_product(p1, p2))
    do k = 1, n
      t = real(k - 1) / real(n - 1)
      w = sin((1.0 - t) * d) / sin(d)
      p = w * p1 + sin(t * d) / sin(d) * p2
      lon(k) = atan2(p(2), p(1)) / rad
      lat(k) = asin(p(3)) / rad
    end do
  end subroutine great_circle
end program world_maps
