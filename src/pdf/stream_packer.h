#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zob::pdf {

// Compresses page descriptions on background threads while the drawing goes on, so that a report of
// many figure steps spends its compression time on the other cores. The queue is short: when it is
// full the caller packs the stream itself, which bounds the memory held by streams still waiting.
class StreamPacker {
public:
    StreamPacker();
    ~StreamPacker();
    StreamPacker(const StreamPacker&) = delete;
    StreamPacker& operator=(const StreamPacker&) = delete;

    // The packed form of `operators` as wrapped for `group`, ready when the future is.
    std::shared_future<std::string> pack(std::string operators, int group);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::packaged_task<std::string()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t limit_ = 0;
    bool stopping_ = false;
};

} // namespace zob::pdf
