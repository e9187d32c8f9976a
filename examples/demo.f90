! The demo: every picture of the gallery in one program, drawn into one PDF
! document with a page and a bookmark per picture, and into one PNG file per
! page. The pictures are the very procedures of the example programs
! (examples/NAME.f90), which make_pages.py turns into the modules gallery_NAME.
program demo
  use gallery_curves, only: curves => picture
  use gallery_log_axes, only: log_axes => picture
  use gallery_error_bars, only: error_bars => picture
  use gallery_bars_pie, only: bars_pie => picture
  use gallery_polar, only: polar => picture
  use gallery_dates, only: dates => picture
  use gallery_contours, only: contours => picture
  use gallery_scattered, only: scattered => picture
  use gallery_colour_matrix, only: colour_matrix => picture
  use gallery_mesh, only: mesh => picture
  use gallery_surface, only: surface => picture
  use gallery_bars_spheres, only: bars_spheres => picture
  use gallery_world_maps, only: world_maps => picture
  use gallery_formulas, only: formulas => picture
  implicit none
  integer, parameter :: npages = 14
  character(len=13), parameter :: names(npages) = [character(len=13) :: &
    'curves', 'log_axes', 'error_bars', 'bars_pie', 'polar', 'dates', 'contours', &
    'scattered', 'colour_matrix', 'mesh', 'surface', 'bars_spheres', 'world_maps', 'formulas']
  character(len=40) :: file
  integer :: p

  call filmod('DELE')               ! overwrite the files of an earlier run

  ! One PDF document: a page per picture, each with a bookmark.
  call metafl('PDF')
  call setfil('demo.pdf')
  call velini()
  do p = 1, npages
    if (p > 1) then
      call newpag()
      call reset('ALL')             ! each page starts from the defaults, as its program does
    end if
    call errmod('PROTOCOL', 'OFF')  ! no end protocol: the demo says what it wrote
    call pdfmrk(names(p), 'CHAPTER')
    call page(p)
  end do
  call velfin()
  write (*, '(A,I0,A)') ' demo.pdf: ', npages, ' pages'

  ! A PNG file per page, on a white background in true colours.
  do p = 1, npages
    write (file, '(A,I2.2,A,A,A)') 'demo-', p, '-', trim(names(p)), '.png'
    call metafl('PNG')
    call setfil(trim(file))
    call scrmod('REVERS')
    call imgfmt('RGB')
    call velini()
    call errmod('PROTOCOL', 'OFF')
    call page(p)
    call velfin()
    write (*, '(2A)') ' ', trim(file)
  end do
contains
  subroutine page(p)
    integer, intent(in) :: p
    select case (p)
    case (1); call curves()
    case (2); call log_axes()
    case (3); call error_bars()
    case (4); call bars_pie()
    case (5); call polar()
    case (6); call dates()
    case (7); call contours()
    case (8); call scattered()
    case (9); call colour_matrix()
    case (10); call mesh()
    case (11); call surface()
    case (12); call bars_spheres()
    case (13); call world_maps()
    case (14); call formulas()
    end select
  end subroutine page
end program demo
