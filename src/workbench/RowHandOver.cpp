/*
 * Passes LoadBatch values from a load thread to the result set's thread through a mutex-guarded
 * queue. push calls the arrived callback outside the lock, and only when the queue was empty.
 * takeAll swaps the whole queue out, which re-arms the next notification.
 */
#include "workbench/RowHandOver.h"

namespace dravik {

RowHandOver::RowHandOver(std::function<void()> arrived)
    : arrived_(std::move(arrived))
{
}

void RowHandOver::push(LoadBatch batch)
{
    bool wasEmpty = false;
    {
        const std::lock_guard lock(mutex_);
        wasEmpty = queue_.empty();
        queue_.push_back(std::move(batch));
    }
    if (wasEmpty && arrived_)
        arrived_();
}

std::vector<LoadBatch> RowHandOver::takeAll()
{
    std::vector<LoadBatch> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(queue_);
    return taken;
}

} // namespace dravik
