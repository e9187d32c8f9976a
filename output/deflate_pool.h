// Deflate of independent pieces on worker threads, handed back in the order
// they were given: a long page's content streams are compressed while the
// page goes on, and the file is byte for byte what one thread would write
// (each piece is one zlib stream of its own, at the same level).
//
// The workers are made when the first piece comes and joined by finish(),
// so a document that never fills a piece starts no thread, and no thread
// outlives the document. Without threads (none could be made, or one core)
// every piece is compressed at once on the caller's thread.
//
// The workers are the threads of the process that made them. In the child
// process of a fork they are not there, and their lock may be held for
// ever: a pool used there leaves its state untouched, compresses the pieces
// it was given on the caller's thread and makes its own workers when it
// needs them, so that a child that writes on or exits never waits for the
// parent's threads.
#pragma once

#include <cstddef>
#include <memory>

namespace vel::deflate {

// One piece: its data, and after compression the zlib stream, or ok false
// when it did not fit its capacity (the caller then writes the data as it is).
struct Piece {
  int tag = 0;  // the caller's name for it (the object number)
  std::unique_ptr<char[]> data;
  size_t size = 0;
  std::unique_ptr<unsigned char[]> out;
  size_t outSize = 0;
  bool ok = false;
};

// Compresses a piece into a capacity of size + size / 100 + 13 bytes at the
// default level; what every path of the PDF writer does with a stream.
void compressPiece(Piece& p);

class Pool {
 public:
  Pool();
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Hands a piece over; it comes back from next() in the order given.
  // False, with the piece left to the caller, when there is no memory to
  // keep it.
  bool submit(Piece& piece);
  // The pieces given and not yet taken.
  size_t pending() const;
  // Takes the oldest piece, waiting for its compression when wait is true
  // (the caller compresses pieces no worker has begun meanwhile);
  // false when there is none, or (wait false) it is not ready yet.
  bool next(Piece& piece, bool wait);
  // Joins the workers and drops what was not taken.
  void finish();

  // The number of workers a pool makes (0: compress on the caller's
  // thread); for the tests and benchmarks that hold threads against one.
  static void setWorkers(int n);
  static int workers();

 private:
  struct State;
  // True when the state is another process's (this is the child of a fork
  // that came after it was made).
  bool inherited() const;
  // Gives the child a state of its own, with the pieces not yet taken.
  void adopt();

  std::unique_ptr<State> s_;
};

}  // namespace vel::deflate
