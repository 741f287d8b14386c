#include "stream_packer.h"

#include "pdf_document.h"

#include <algorithm>
#include <system_error>

namespace zob::pdf {

StreamPacker::StreamPacker() {
    // The drawing keeps one core; the others compress.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min(cores - 1, 7u);
    try {
        for (unsigned i = 0; i < workers; ++i)
            threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the ones there are share the work, or the caller packs alone.
    }
    limit_ = 2 * threads_.size();
}

StreamPacker::~StreamPacker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Nobody waits for streams of a document that is going away.
        jobs_.clear();
    }
    ready_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

std::shared_future<std::string> StreamPacker::pack(std::string operators, int group) {
    // The task lives as long as the document holds its result; the text goes once it is packed.
    std::packaged_task<std::string()> job(
        [operators = std::move(operators), group]() mutable {
            std::string text = std::move(operators);
            wrap_stream(text, group);
            return deflated(text, kPageCompression);
        });
    std::shared_future<std::string> result = job.get_future().share();
    {
        std::lock_guard lock(mutex_);
        if (jobs_.size() < limit_) {
            jobs_.push_back(std::move(job));
            ready_.notify_one();
            return result;
        }
    }
    job();
    return result;
}

void StreamPacker::work() {
    for (;;) {
        std::packaged_task<std::string()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

} // namespace zob::pdf
