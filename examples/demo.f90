! The demo: every picture of the gallery in one program, drawn into one PDF
! document with a page and a bookmark per picture, and into one PNG file per
! page. The pictures are the very procedures of the example programs
! (examples/NAME.f90), which make_pages.py turns into the modules gallery_NAME;
! its module gallery lists them: npages, their names, and page(p) draws one.
program demo
  use gallery, only: npages, names, page
  implicit none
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
end program demo
