#include "cad/image_cache.h"

#include "cad/image_file.h"
#include "cad/objects.h"

#include <cmath>
#include <functional>

namespace zob::cad {

namespace {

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
    for (const int v : {key.width, key.height})
        seed ^= std::hash<int>()(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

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

QImage ImageCache::pixels(const Image& image, QSizeF shown) {
    if (image.size.isEmpty())
        return {};
    const std::lock_guard lock(mutex_);
    const QSize size = decodedSize(image.size, shown);
    const Key key{&image, size.width(), size.height()};
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->pixels;
    }
    QImage decoded = decodeImageFile(image.path, size);
    entries_.push_front(Entry{key, decoded});
    index_.emplace(key, entries_.begin());
    bytes_ += static_cast<std::size_t>(decoded.sizeInBytes());
    evict();
    return decoded;
}

void ImageCache::evict() {
    while (!entries_.empty() && (bytes_ > budget_ || entries_.size() > kMaxEntries)) {
        const Entry& last = entries_.back();
        bytes_ -= static_cast<std::size_t>(last.pixels.sizeInBytes());
        index_.erase(last.key);
        entries_.pop_back();
    }
}

void ImageCache::forget(const Image& image) {
    const std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->key.image != &image) {
            ++it;
            continue;
        }
        bytes_ -= static_cast<std::size_t>(it->pixels.sizeInBytes());
        index_.erase(it->key);
        it = entries_.erase(it);
    }
}

std::size_t ImageCache::bytesHeld() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

} // namespace zob::cad
