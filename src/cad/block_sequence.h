#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zob::cad {

// A sequence that grows in large blocks and never moves what it holds. Objects made one after another
// then lie together in memory, where a deque's small blocks (one per object, for objects larger than the
// deque's block) lie spread among whatever is allocated in between, and a walk over many of them waits
// on memory for nearly every one. A block's memory is claimed when the block is needed and each element
// is made only when added, so a small sequence costs address space rather than memory.
template <typename T, std::size_t kBlock> class BlockSequence {
    static_assert(kBlock > 0 && (kBlock & (kBlock - 1)) == 0, "the block size is a power of two");

    struct alignas(T) Cell {
        std::byte bytes[sizeof(T)];
    };

    template <typename Sequence, typename Value> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(Sequence* sequence, std::size_t index) : sequence_(sequence), index_(index) {}
        reference operator*() const { return (*sequence_)[index_]; }
        pointer operator->() const { return &(*sequence_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        Sequence* sequence_ = nullptr;
        std::size_t index_ = 0;
    };

public:
    static constexpr std::size_t kBlockSize = kBlock;
    using iterator = Iterator<BlockSequence, T>;
    using const_iterator = Iterator<const BlockSequence, const T>;

    BlockSequence() = default;
    BlockSequence(const BlockSequence&) = delete;
    BlockSequence& operator=(const BlockSequence&) = delete;
    ~BlockSequence() {
        for (std::size_t i = 0; i < size_; ++i)
            (*this)[i].~T();
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return *std::launder(reinterpret_cast<T*>(&blocks_[i / kBlock][i % kBlock])); }
    const T& operator[](std::size_t i) const {
        return *std::launder(reinterpret_cast<const T*>(&blocks_[i / kBlock][i % kBlock]));
    }

    template <typename... Args> T& emplace_back(Args&&... args) {
        if (size_ % kBlock == 0 && size_ / kBlock == blocks_.size())
            blocks_.push_back(std::make_unique_for_overwrite<Cell[]>(kBlock));
        T* made = ::new (static_cast<void*>(&blocks_[size_ / kBlock][size_ % kBlock])) T(std::forward<Args>(args)...);
        ++size_;
        return *made;
    }
    void push_back(const T& value) { emplace_back(value); }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size_); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size_); }

private:
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::size_t size_ = 0;
};

} // namespace zob::cad
