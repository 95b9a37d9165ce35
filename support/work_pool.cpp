#include "support/work_pool.h"

#include <algorithm>

c_workPool::c_workPool(unsigned threadCount, std::size_t queueLimit) : limit(std::max<std::size_t>(queueLimit, 1))
{
    if (threadCount == 0) {
        threadCount = std::max(1u, std::thread::hardware_concurrency());
    }
    threads.reserve(threadCount);
    for (unsigned index = 0; index < threadCount; ++index) {
        threads.emplace_back([this] { Work(); });
    }
}

c_workPool::~c_workPool()
{
    Wait();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    taskGiven.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void c_workPool::Submit(std::function<void()> task)
{
    std::unique_lock<std::mutex> lock(mutex);
    roomMade.wait(lock, [this] { return queue.size() < limit; });
    queue.push_back(std::move(task));
    lock.unlock();
    taskGiven.notify_one();
}

void c_workPool::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    allDone.wait(lock, [this] { return queue.empty() && running == 0; });
}

void c_workPool::Work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        taskGiven.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) {
            return;
        }
        std::function<void()> task = std::move(queue.front());
        queue.pop_front();
        ++running;
        lock.unlock();
        roomMade.notify_one();
        task();
        lock.lock();
        --running;
        if (running == 0 && queue.empty()) {
            allDone.notify_all();
        }
    }
}
