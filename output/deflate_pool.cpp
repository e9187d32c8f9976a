#include "output/deflate_pool.h"

#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "output/deflate.h"

namespace vel::deflate {

namespace {

// -1: not chosen yet, the pool takes one worker fewer than the cores.
std::atomic<int> chosenWorkers{-1};

size_t capacityFor(size_t n) { return n + n / 100 + 13; }

// The capacity is the one of every other stream of the writer, so a piece
// that does not fit here is written uncompressed on every road.
template <typename Compress>
void compressInto(Piece& p, Compress compress) {
  p.ok = false;
  p.outSize = 0;
  const size_t cap = capacityFor(p.size);
  p.out.reset(new (std::nothrow) unsigned char[cap]);
  if (!p.out) return;
  p.outSize = compress(p.data.get(), p.size, p.out.get(), cap);
  p.ok = p.outSize > 0;
  if (!p.ok) p.out.reset();
}

}  // namespace

void compressPiece(Piece& p) {
  compressInto(p, [](const char* d, size_t n, unsigned char* o, size_t cap) { return compress(d, n, o, cap); });
}

struct Pool::State {
  struct Slot {
    Piece piece;
    bool done = false;
  };
  std::mutex m;
  std::condition_variable work;  // a slot to compress, or quit
  std::condition_variable done;  // a slot was compressed
  std::deque<std::unique_ptr<Slot>> order;  // every slot not yet taken, oldest first
  std::deque<Slot*> todo;                   // the slots no worker has started
  std::vector<std::thread> threads;
  bool started = false;
  bool quit = false;
  const pid_t owner = getpid();  // the process whose threads these are

  void run() {
    libdeflate_compressor* c = libdeflate_alloc_compressor(kDefaultLevel);
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      work.wait(lock, [this] { return quit || !todo.empty(); });
      if (quit) break;
      Slot* slot = todo.front();
      todo.pop_front();
      lock.unlock();
      compressInto(slot->piece, [c](const char* d, size_t n, unsigned char* o, size_t cap) -> size_t {
        return c ? libdeflate_zlib_compress(c, d, n, o, cap) : 0;
      });
      lock.lock();
      slot->done = true;
      done.notify_all();
    }
    lock.unlock();
    libdeflate_free_compressor(c);
  }

  void start() {
    started = true;
    const int n = workers();
    for (int i = 0; i < n; ++i) {
      try {
        threads.emplace_back([this] { run(); });
      } catch (const std::system_error&) {
        break;  // fewer workers, or none: the caller's thread compresses
      } catch (const std::bad_alloc&) {
        break;
      }
    }
  }
};

Pool::Pool() : s_(new State) {}

Pool::~Pool() { finish(); }

bool Pool::inherited() const { return s_ && s_->owner != getpid(); }

void Pool::adopt() {
  // The parent's state is left as it is, never to be touched again: its
  // lock, its conditions and its threads are not this process's.
  State* const parents = s_.release();  // kept for ever: nothing of it is freed
  s_.reset(new (std::nothrow) State);
  if (!s_) return;
  try {
    for (std::unique_ptr<State::Slot>& slot : parents->order) {
      // Compressed here from the data, whether or not a worker of the parent
      // had begun or finished it: the same bytes, and nothing of the
      // parent's threads is relied upon.
      compressPiece(slot->piece);
      slot->done = true;
      s_->order.push_back(std::move(slot));
    }
  } catch (const std::bad_alloc&) {
    // The pieces that found no room are dropped with the parent's state.
  }
}

bool Pool::submit(Piece& piece) {
  if (inherited()) adopt();
  if (!s_) return false;
  State& s = *s_;
  if (!s.started) s.start();
  std::unique_ptr<State::Slot> slot(new (std::nothrow) State::Slot);
  if (!slot) return false;
  try {
    s.order.push_back(nullptr);  // the room first, so the piece stays the caller's if there is none
  } catch (const std::bad_alloc&) {
    return false;
  }
  slot->piece = std::move(piece);
  State::Slot* raw = slot.get();
  s.order.back() = std::move(slot);
  if (s.threads.empty()) {
    compressPiece(raw->piece);
    raw->done = true;
    return true;
  }
  try {
    std::lock_guard<std::mutex> lock(s.m);
    s.todo.push_back(raw);
  } catch (const std::bad_alloc&) {
    // No worker knows of it: compressed here, it keeps its place.
    compressPiece(raw->piece);
    raw->done = true;
    return true;
  }
  s.work.notify_one();
  return true;
}

size_t Pool::pending() const { return s_ ? s_->order.size() : 0; }

bool Pool::next(Piece& piece, bool wait) {
  if (inherited()) adopt();
  if (!s_) return false;
  State& s = *s_;
  if (s.order.empty()) return false;
  State::Slot* front = s.order.front().get();
  {
    std::unique_lock<std::mutex> lock(s.m);
    if (!front->done && !wait) return false;
    while (!front->done) {
      if (s.todo.empty()) {
        s.done.wait(lock);
        continue;
      }
      // Rather than wait, the caller compresses the oldest piece that no
      // worker has begun: on a machine whose cores are busy with other
      // work the workers may get little time, and the pieces are then made
      // at least as fast as on one thread.
      State::Slot* slot = s.todo.front();
      s.todo.pop_front();
      lock.unlock();
      compressPiece(slot->piece);
      lock.lock();
      slot->done = true;
    }
  }
  piece = std::move(front->piece);
  s.order.pop_front();
  return true;
}

void Pool::finish() {
  if (inherited()) {
    // What was not taken is dropped, as below, and no thread is joined.
    [[maybe_unused]] State* const parents = s_.release();
    s_.reset(new (std::nothrow) State);
    return;
  }
  if (!s_) return;
  State& s = *s_;
  {
    std::lock_guard<std::mutex> lock(s.m);
    s.quit = true;
    s.todo.clear();
  }
  s.work.notify_all();
  for (std::thread& t : s.threads) t.join();
  s.threads.clear();
  s.order.clear();
  s.quit = false;
  s.started = false;
}

void Pool::setWorkers(int n) { chosenWorkers = std::clamp(n, 0, 64); }

int Pool::workers() {
  const int chosen = chosenWorkers;
  if (chosen >= 0) return chosen;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : static_cast<int>(std::min(cores - 1, 7u));
}

}  // namespace vel::deflate
