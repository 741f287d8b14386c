// What the document holds of a page description once it is packed.

#include "pdf/pdf_document.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator keeps the count; not every compiler ships the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zob::pdf {
namespace {

std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// A report of many figure steps must not keep the text of every step until the save: once a stream
// is packed, its operators are gone, whichever thread packed it.
TEST(StreamPacker, APackedStreamKeepsOnlyItsPackedForm) {
    constexpr std::size_t kStream = 1u << 20;
    constexpr int kStreams = 48;
    Document d;
    d.newPage("A0");
    const std::size_t before = heap_in_use();
    for (int s = 0; s < kStreams; ++s) {
        if (s > 0)
            d.newContentStream();
        // Labels as a figure step draws them, until the stream holds a megabyte.
        for (int label = 0; d.pages()[0].streams.back().content.bytes().size() < kStream; ++label)
            d.drawText(label % 400, label / 400, "Gebied " + std::to_string(label) + ": 25");
    }
    d.newContentStream();
    for (const PageStream& s : d.pages()[0].streams)
        if (s.isPacked())
            s.packed.wait();
    // Besides the packed forms: room for the next stream, and each of at most eight packing threads
    // keeps room to compress one stream into.
    const std::size_t held = heap_in_use() - before;
    EXPECT_LT(held, kStreams / 2 * kStream) << held << " bytes held for " << kStreams << " packed streams of "
                                            << kStream << " bytes";
}

} // namespace
} // namespace zob::pdf
