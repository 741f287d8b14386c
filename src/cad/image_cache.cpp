/*
 * Keeps decoded image files and copies of them laid over a pixel grid, within a byte budget and an
 * entry limit. placed looks for a finished copy first, then makes one from the decoded pixels,
 * which it gets through held just as pixels does. The list runs from most to least recently used,
 * the index points into it, and bytes_ counts what it holds; the three change together under the
 * mutex, which the public methods take and the helpers expect to be held.
 */
#include "cad/image_cache.h"

#include "cad/image_file.h"
#include "cad/objects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace zob::cad {

namespace {

// The leading 4.0 makes the product a double, so large sizes cannot overflow int.
double bytesOf(QSize size) {
    return 4.0 * size.width() * size.height();
}

// Half the size, rounded up, never below one pixel.
QSize halved(QSize size) {
    return QSize((size.width() + 1) / 2, (size.height() + 1) / 2);
}

} // namespace

std::size_t ImageCache::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<const void*>()(key.image);
    // Each step depends on the seed so far, so the same numbers in another order, such as width
    // and height exchanged, generally hash differently.
    auto mix = [&seed](std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    for (const int v :
         {key.width, key.height, key.part.x(), key.part.y(), key.part.width(), key.part.height()})
        mix(std::hash<int>()(v));
    for (const double v : {key.grid.x(), key.grid.y(), key.grid.width(), key.grid.height()})
        mix(std::hash<double>()(v));
    return seed;
}

// Halves while the result still covers the shown size, then further while it would take over a
// quarter of the budget. A 4000 by 3000 image shown at 900 by 600 goes to 2000 by 1500 and 1000 by
// 750, and stops because 500 is less than 900. At one pixel halving changes nothing, which ends
// both loops.
QSize ImageCache::decodedSize(QSize own, QSizeF shown) const {
    QSize size = own;
    for (QSize half = halved(size); half != size && half.width() >= shown.width() && half.height() >= shown.height();
         half = halved(size))
        size = half;
    for (QSize half = halved(size); half != size && bytesOf(size) > static_cast<double>(budget_) / 4;
         half = halved(size))
        size = half;
    return size;
}

const QImage* ImageCache::used(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // Splicing moves the entry to the front without invalidating the iterator that the index
    // holds.
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->pixels;
}

template <typename Make> QImage ImageCache::held(const Key& key, Make&& make) {
    if (const QImage* pixels = used(key))
        return *pixels;
    // Runs with the mutex held, so other threads wait for a decode but never repeat it. A null
    // image is stored like any other, so a failed decode is not tried again while its entry lasts.
    QImage made = make();
    entries_.push_front(Entry{key, made});
    index_.emplace(key, entries_.begin());
    bytes_ += static_cast<std::size_t>(made.sizeInBytes());
    evict();
    // Eviction may already have dropped the new entry if it exceeds the budget alone; this copy
    // shares the pixels and stays valid.
    return made;
}

template <typename Which> void ImageCache::drop(const Image& image, Which&& which) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->key.image != &image || !which(it->key)) {
            ++it;
            continue;
        }
        bytes_ -= static_cast<std::size_t>(it->pixels.sizeInBytes());
        // The index entry goes first, since the key it is looked up by lives in the list entry.
        index_.erase(it->key);
        it = entries_.erase(it);
    }
}

QImage ImageCache::pixels(const Image& image, QSizeF shown) {
    if (image.size.isEmpty())
        return {};
    const std::lock_guard lock(mutex_);
    const QSize size = decodedSize(image.size, shown);
    // The empty part marks an entry as decoded pixels, as opposed to a copy made by placed.
    return held(Key{&image, size.width(), size.height(), QRectF(), QRect()},
                [&] { return decodeImageFile(image.path, size); });
}

// Returns the part of the image that falls on the given pixels when the whole image is stretched
// over grid. An empty result means an empty image or part, a grid that is not finite and positive,
// a part reaching outside the grid, or a failed decode. The + 1 is there because QRect's right and
// bottom name the last pixel inside.
QImage ImageCache::placed(const Image& image, const QRectF& grid, const QRect& part) {
    if (image.size.isEmpty() || part.isEmpty() || !std::isfinite(grid.left()) || !std::isfinite(grid.top()) ||
        !std::isfinite(grid.width()) || !std::isfinite(grid.height()) ||
        !(grid.width() > 0 && grid.height() > 0) ||
        !(part.left() >= grid.left() && part.right() + 1 <= grid.right() && part.top() >= grid.top() &&
          part.bottom() + 1 <= grid.bottom()))
        return {};
    const std::lock_guard lock(mutex_);
    const Key key{&image, 0, 0, grid, part};
    if (const QImage* pixels = used(key))
        return *pixels;
    // The view moved or zoomed: what was laid over the grid before is not shown any more, and is made
    // again quickly from the decoded pixels, should the view come back.
    drop(image, [](const Key& held) { return !held.part.isNull(); });
    const QSize decodedAt = decodedSize(image.size, grid.size());
    const QImage source = held(Key{&image, decodedAt.width(), decodedAt.height(), QRectF(), QRect()},
                               [&] { return decodeImageFile(image.path, decodedAt); });
    if (source.isNull())
        return {};
    return held(key, [&] {
        // The source's column or row each pixel shows, from the pixel's centre on the whole grid: the
        // same for every part.
        auto sources = [](int first, int count, double gridStart, double gridLength, int own) {
            std::vector<int> index(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                // With 100 source columns over a grid 200 wide from 0, pixel 5 has its centre at
                // 5.5 and shows column floor(2.75) = 2.
                const double at = std::floor((first + i + 0.5 - gridStart) * own / gridLength);
                // Rounding at the grid's edges could otherwise give an index just outside the
                // source.
                index[static_cast<std::size_t>(i)] = static_cast<int>(std::clamp(at, 0.0, own - 1.0));
            }
            return index;
        };
        const std::vector<int> columns =
            sources(part.left(), part.width(), grid.left(), grid.width(), source.width());
        const std::vector<int> rows =
            sources(part.top(), part.height(), grid.top(), grid.height(), source.height());
        QImage result(part.size(), source.format());
        if (result.isNull())
            return result;
        for (int y = 0; y < part.height(); ++y) {
            // Pixels are copied as whole 32-bit values, so the decoded image must use four bytes
            // per pixel.
            const auto* from =
                reinterpret_cast<const quint32*>(source.constScanLine(rows[static_cast<std::size_t>(y)]));
            auto* to = reinterpret_cast<quint32*>(result.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                to[x] = from[columns[static_cast<std::size_t>(x)]];
        }
        return result;
    });
}

// Takes entries from the back, the ones unused for longest, until both limits hold.
void ImageCache::evict() {
    while (!entries_.empty() && (bytes_ > budget_ || entries_.size() > kMaxEntries)) {
        const Entry& last = entries_.back();
        bytes_ -= static_cast<std::size_t>(last.pixels.sizeInBytes());
        index_.erase(last.key);
        entries_.pop_back();
    }
}

// Entries are found by the Image's address, so this has to run before the object goes away or its
// path changes; otherwise old pixels could be served for another picture.
void ImageCache::forget(const Image& image) {
    const std::lock_guard lock(mutex_);
    drop(image, [](const Key&) { return true; });
}

std::size_t ImageCache::bytesHeld() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

} // namespace zob::cad
