! Text on a page: several stroke fonts, Greek letters and formulas.
program formulas
  implicit none
  ! SVG as well: a page of text stays sharp at any size in a browser.
  character(len=3), parameter :: formats(3) = ['PDF', 'PNG', 'SVG']
  character(len=12), parameter :: files(3) = ['formulas.pdf', 'formulas.png', 'formulas.svg']
  integer :: i
  call filmod('DELE')               ! overwrite the files of an earlier run
  do i = 1, 3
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
    integer :: y
    ! Positions are plot units (0.1 mm) from the upper left corner of the
    ! page; a position is the upper left corner of the text.
    call height(60)
    call complx()
    call messag('Fonts, Greek letters and formulas', 200, 120)

    ! The same sentence in seven stroke fonts.
    call height(40)
    y = 300
    call simplx()
    call messag('SIMPLX: The quick brown fox jumps over the lazy dog', 200, y)
    call complx()
    call messag('COMPLX: The quick brown fox jumps over the lazy dog', 200, y + 80)
    call duplx()
    call messag('DUPLX: The quick brown fox jumps over the lazy dog', 200, y + 160)
    call triplx()
    call messag('TRIPLX: The quick brown fox jumps over the lazy dog', 200, y + 240)
    call gothic()
    call messag('GOTHIC: The quick brown fox jumps over the lazy dog', 200, y + 320)
    call helve()
    call messag('HELVE: The quick brown fox jumps over the lazy dog', 200, y + 400)
    call serif()
    call messag('SERIF: The quick brown fox jumps over the lazy dog', 200, y + 480)

    ! Greek letters: in formula mode every string is read as TeX-like
    ! input, and Greek letters are written by name.
    call complx()
    call texmod('ON')
    y = 900
    call messag('Greek: $\alpha\,\beta\,\gamma\,\delta\,\epsilon\,\zeta\,\eta\,\theta\,\lambda\,\mu\,' // &
                '\pi\,\rho\,\sigma\,\tau\,\phi\,\omega$', 200, y)
    call messag('$\Gamma\,\Delta\,\Theta\,\Lambda\,\Xi\,\Pi\,\Sigma\,\Phi\,\Psi\,\Omega$', 200, y + 90)

    ! Formulas with fractions, roots, sums, integrals and limits.
    call height(50)
    y = 1200
    call messag('$\int_0^\infty e^{-x^2} dx = \frac{\sqrt{\pi}}{2}$', 200, y)
    call messag('$\sum_{n=1}^\infty \frac{1}{n^2} = \frac{\pi^2}{6}$', 1600, y)
    y = 1500
    call messag('$\lim_{n \to \infty} (1 + \frac{1}{n})^n = e$', 200, y)
    call messag('$x_{1,2} = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a}$', 1600, y)
    y = 1800
    call messag('$\nabla \cdot \vec{E} = \frac{\rho}{\epsilon_0}$', 200, y)
    call messag('$\prod_{k=1}^n k = n!$', 1600, y)
    call texmod('OFF')
  end subroutine picture
end program formulas
