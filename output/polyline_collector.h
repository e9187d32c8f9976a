// The point buffer of the polyline writers of the vector formats: draws are
// collected into polylines of at most N points; a full polyline is written
// and the next one starts at its last point, so that the line continues
// unbroken; a pending point remembers where the next draw starts when no
// point is held.
#pragma once

namespace vel {

template <class T, int N>
class PolylineCollector {
 public:
  int count() const { return n_; }
  const T* xs() const { return x_; }
  const T* ys() const { return y_; }

  // A draw to (x, y); write(xs, ys, n) receives a polyline that got full.
  template <class Write>
  void draw(T x, T y, Write write) {
    if (n_ == 0) {
      x_[0] = xold_;
      y_[0] = yold_;
      n_ = 1;
    }
    x_[n_] = x;
    y_[n_] = y;
    if (++n_ < N) return;
    write(x_, y_, n_);
    x_[0] = x_[n_ - 1];
    y_[0] = y_[n_ - 1];
    n_ = 1;
  }
  // After the held points were written: none is held, and the last of them
  // is where the next draw starts.
  void keepPen() {
    if (n_ > 0) {
      xold_ = x_[n_ - 1];
      yold_ = y_[n_ - 1];
    }
    n_ = 0;
  }
  // After the held points were written: (x, y) is the only point held.
  void restartAt(T x, T y) {
    x_[0] = x;
    y_[0] = y;
    n_ = 1;
  }
  void clear() { n_ = 0; }
  void reset() { *this = PolylineCollector{}; }

 private:
  int n_ = 0;
  T x_[N] = {};
  T y_[N] = {};
  T xold_ = 0, yold_ = 0;
};

}  // namespace vel
