! The projection settings and a user projection registered from Fortran.
subroutine myproj(x, y)
  implicit none
  real :: x, y
  x = 2 * x
  y = 2 * y
end subroutine myproj

program map_projections
  implicit none
  external myproj
  call metafl('POST')
  call velini()
  call projct('MYPR')
  call mapref(-10.0, 20.0)
  call mapsph(0.0)
  call setcbk(myproj, 'MYPR')
  call setcbk(myproj, 'ABCD')
  write (*, '(A)') 'done'
  call velfin()
end program map_projections
