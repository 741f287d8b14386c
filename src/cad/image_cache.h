#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>

namespace zob::cad {

struct Image;

// Images decoded from their files when they are drawn, at about the size they are drawn, and kept
// within a budget of bytes, the least recently drawn going first: a drawing of many large images holds
// little more than what the screen shows. Several painting threads may use it at once.
class ImageCache {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t{256} << 20;

    explicit ImageCache(std::size_t budget = kDefaultBudget) : budget_(budget) {}
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The image's pixels for drawing it shown (pixels) large; null when its file cannot be read.
    QImage pixels(const Image& image, QSizeF shown);
    // The image laid over grid, a rectangle of whole pixels: the pixels of part, each the image's own
    // pixel its centre falls on. A part gives the very pixels the whole gives there, however it is cut
    // up; null when the file cannot be read or part lies outside grid.
    QImage placed(const Image& image, const QRectF& grid, const QRect& part);
    // Drops what was decoded of the image: its file was loaded again.
    void forget(const Image& image);

    // The size an image of its own size is decoded at to be drawn shown large: its own size halved as
    // often as it still covers shown, so that zooming decodes again only at every doubling, and halved
    // further while it would take more than a quarter of the budget.
    QSize decodedSize(QSize own, QSizeF shown) const;
    // Bytes of decoded pixels held; never more than the budget.
    std::size_t bytesHeld() const;
    std::size_t budget() const { return budget_; }

private:
    struct Key {
        const Image* image;
        int width;
        int height;
        // Null for the image as decoded; else the grid it is laid over and the part of it held.
        QRectF grid;
        QRect part;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        QImage pixels;
    };
    // Failed decodes are kept too, as empty entries, so that a broken file is not read at every paint;
    // this many entries at most.
    static constexpr std::size_t kMaxEntries = 4096;

    // The entry's pixels, now the most recently used, or null when it is not held; the lock must be held.
    const QImage* used(const Key& key);
    // The entry's pixels, made by make when it is not held; the lock must be held.
    template <typename Make> QImage held(const Key& key, Make&& make);
    // Drops the image's entries whose key which accepts; the lock must be held.
    template <typename Which> void drop(const Image& image, Which&& which);
    void evict();

    const std::size_t budget_;
    mutable std::mutex mutex_;
    // Most recently drawn first.
    std::list<Entry> entries_;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;
};

} // namespace zob::cad
