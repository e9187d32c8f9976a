/*
 * Quantises r, g, b pixels with an eight-level colour octree whose nodes are indices into one
 * pool. Each time the leaves exceed 256, the deepest interior nodes are merged. The leaves are
 * then numbered in tree order as palette entries, and each pixel is mapped to the entry of its
 * leaf. The free nodes and each level's list of reducible interior nodes share the nextReducible
 * link. If the pool cannot be allocated, every index is 0, the palette is untouched and the result
 * is 0.
 */
#include "raster/octree.h"

#include <cstdint>
#include <memory>
#include <new>

namespace vel {

namespace {

constexpr int kMaxColours = 256;
constexpr int kNone = -1;
// At most 257 leaves, each below at most eight nodes: the tree never needs
// more nodes than this, so the pool is allocated once per image.
constexpr int kPoolSize = 4096;

struct OctreeNode {
  uint64_t pixelCount, redSum, greenSum, blueSum;  // 64 bits: large images cannot overflow them
  // paletteIndex is set by palette() and read by indexOf().
  uint8_t level, isLeaf, paletteIndex;
  int children[8];
  int nextReducible;
};

class Octree {
 public:
  bool ready() const { return nodes_ != nullptr; }
  int leafCount() const { return leafCount_; }

  void add(const unsigned char* c) {
    // The last leaf reached is cached, so a run of pixels of one colour skips the walk down the
    // tree. reduce() clears the cache because it may merge that leaf.
    if (cachedLeaf_ != kNone && sameColour(c, cachedColour_)) {
      account(nodes_[cachedLeaf_], c);
      return;
    }
    int* slot = &root_;
    for (int level = 0;; ++level) {
      if (*slot == kNone) {
        int n = create(level);
        if (n == kNone) return;  // no node: the colour is dropped
        *slot = n;
      }
      OctreeNode& node = nodes_[*slot];
      if (node.isLeaf) {
        account(node, c);
        cachedLeaf_ = *slot;
        cachedColour_[0] = c[0], cachedColour_[1] = c[1], cachedColour_[2] = c[2];
        return;
      }
      // Each level uses the next lower bit of the three channels.
      slot = &node.children[childIndex(c, level)];
    }
  }

  // Merges the most recently created node of the deepest level that has one.
  void reduce() {
    // Level 8 nodes are leaves and are never put on a list, so the search starts at 7. The root at
    // level 0 is merged last.
    int level = 7;
    while (level > 0 && reducible_[level] == kNone) --level;
    int n = reducible_[level];
    if (n == kNone) return;
    OctreeNode& node = nodes_[n];
    // The node leaves its level's list before it becomes a leaf.
    reducible_[level] = node.nextReducible;
    for (int& child : node.children) {
      if (child == kNone) continue;
      const OctreeNode& c = nodes_[child];
      node.pixelCount += c.pixelCount;
      node.redSum += c.redSum;
      node.greenSum += c.greenSum;
      node.blueSum += c.blueSum;
      release(child);
      child = kNone;
      // Deeper levels are emptied before a shallower node is merged, so every child is a leaf
      // here. The count falls by one for each child and rises by one for the node: three children
      // take 257 to 255.
      --leafCount_;
    }
    node.isLeaf = 1;
    ++leafCount_;
    cachedLeaf_ = kNone;
  }

  // Palette entries in tree order, children 0..7 at every level.
  void palette(int n, unsigned char* r, unsigned char* g, unsigned char* b, int& next) {
    if (n == kNone) return;
    OctreeNode& node = nodes_[n];
    if (node.isLeaf) {
      const uint64_t count = node.pixelCount;
      // A leaf whose colour was dropped holds no pixels: black, not a division by zero.
      r[next] = static_cast<unsigned char>(count ? node.redSum / count : 0);
      g[next] = static_cast<unsigned char>(count ? node.greenSum / count : 0);
      b[next] = static_cast<unsigned char>(count ? node.blueSum / count : 0);
      // The caller keeps at most 256 leaves, so next stays within 0..255 and fits in uint8_t.
      node.paletteIndex = static_cast<uint8_t>(next);
      ++next;
      return;
    }
    for (int child : node.children) palette(child, r, g, b, next);
  }
  void palette(unsigned char* r, unsigned char* g, unsigned char* b) {
    int next = 0;
    palette(root_, r, g, b, next);
  }

  int indexOf(const unsigned char* c) const {
    int n = root_;
    // The walk stops at a leaf, at a missing child, or after eight levels. A missing child maps to
    // index 0, including an extra colour whose branch was never built.
    for (int level = 0; n != kNone && !nodes_[n].isLeaf && level != 8; ++level) n = nodes_[n].children[childIndex(c, level)];
    return n == kNone ? 0 : nodes_[n].paletteIndex;
  }

  Octree() : nodes_(new (std::nothrow) OctreeNode[kPoolSize]) {
    for (int& head : reducible_) head = kNone;
    if (!nodes_) return;
    // All pool nodes start on the free list, 0 to 4095 in order, with free_ at 0.
    for (int i = 0; i < kPoolSize; ++i) nodes_[i].nextReducible = i + 1 < kPoolSize ? i + 1 : kNone;
  }

 private:
  static bool sameColour(const unsigned char* a, const unsigned char* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
  static int childIndex(const unsigned char* c, int level) {
    const int bit = 7 - level;
    // For (200, 100, 50) at level 0, bit 7 is 1, 0 and 0, which gives child 4.
    return ((c[0] >> bit) & 1) * 4 + ((c[1] >> bit) & 1) * 2 + ((c[2] >> bit) & 1);
  }
  static void account(OctreeNode& node, const unsigned char* c) {
    node.redSum += c[0];
    node.greenSum += c[1];
    node.blueSum += c[2];
    ++node.pixelCount;
  }

  int create(int level) {
    if (!nodes_ || free_ == kNone) return kNone;
    int n = free_;
    OctreeNode& node = nodes_[n];
    free_ = node.nextReducible;
    // The reuse wipes the sums, counts and leaf flag that the node had before it was freed.
    node = OctreeNode{};
    for (int& child : node.children) child = kNone;
    node.level = static_cast<uint8_t>(level);
    node.nextReducible = kNone;
    // Past the eighth bit a node is a leaf, which holds one exact colour until it is merged.
    if (level == 8) {
      node.isLeaf = 1;
      ++leafCount_;
    } else {
      node.nextReducible = reducible_[level];
      reducible_[level] = n;
    }
    return n;
  }
  void release(int n) {
    nodes_[n].nextReducible = free_;
    free_ = n;
  }

  std::unique_ptr<OctreeNode[]> nodes_;
  int free_ = 0;
  int root_ = kNone;
  int leafCount_ = 0;
  int reducible_[9];
  int cachedLeaf_ = kNone;
  unsigned char cachedColour_[3] = {};
};

}  // namespace

int qqquant(const unsigned char* pixels, size_t w, size_t h, unsigned char* indices, unsigned char* reds,
            unsigned char* greens, unsigned char* blues, const unsigned char* extra, int* extraIndex) {
  Octree tree;
  const size_t n = w * h;
  if (tree.ready()) {
    // Reducing after every add keeps the leaves at 256 or fewer throughout, which keeps the pool
    // large enough.
    for (size_t i = 0; i < n; ++i) {
      tree.add(pixels + 3 * i);
      while (tree.leafCount() > kMaxColours) tree.reduce();
    }
    tree.palette(reds, greens, blues);
  }
  // The second pass repeats the previous index while the colour repeats. The start value -1 never
  // equals a key, because keys are at least 0.
  int last = -1, lastIndex = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* c = pixels + 3 * i;
    const int key = (c[0] << 16) | (c[1] << 8) | c[2];
    if (key != last) {
      last = key;
      lastIndex = tree.ready() ? tree.indexOf(c) : 0;
    }
    indices[i] = static_cast<unsigned char>(lastIndex);
  }
  if (extra && extraIndex) *extraIndex = tree.ready() ? tree.indexOf(extra) : 0;
  // The leaf count equals the number of palette entries that palette() wrote.
  return tree.ready() ? tree.leafCount() : 0;
}

}  // namespace vel
