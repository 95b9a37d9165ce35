#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

// The library's array of pointers. It owns its elements: Destroy, DeleteIndex and the
// destructor delete them; Remove hands an element back without deleting it.
template <typename T>
class CObPtrArray {
public:
    static constexpr std::int32_t kMinCapacity = 32;

    CObPtrArray() = default;
    CObPtrArray(const CObPtrArray&) = delete;
    CObPtrArray& operator=(const CObPtrArray&) = delete;
    virtual ~CObPtrArray() { Destroy(); }

    virtual void Destroy()
    {
        for (std::int32_t index = 0; index < count; ++index) {
            delete items[index];
        }
        items.reset();
        count = 0;
        capacity = 0;
    }

    virtual void Delete(T* item) { DeleteIndex(Find(item)); }

    virtual bool DeleteIndex(std::int32_t index)
    {
        T* item = RemoveIndex(index);
        if (item == nullptr) {
            return false;
        }
        delete item;
        return true;
    }

    virtual void Remove(T* item) { RemoveIndex(Find(item)); }

    virtual T* RemoveIndex(std::int32_t index)
    {
        if (!IsValidIndex(index)) {
            return nullptr;
        }
        T* item = items[index];
        std::copy(items.get() + index + 1, items.get() + count, items.get() + index);
        --count;
        return item;
    }

    void Add(T* item)
    {
        if (item == nullptr) {
            return;
        }
        if (count >= capacity) {
            Grow();
        }
        items[count++] = item;
    }

    std::int32_t Find(const T* item) const
    {
        if (item == nullptr) {
            return -1;
        }
        for (std::int32_t index = 0; index < count; ++index) {
            if (items[index] == item) {
                return index;
            }
        }
        return -1;
    }

    // Makes room for at least newCapacity pointers; never shrinks.
    void Reserve(std::int32_t newCapacity)
    {
        newCapacity = std::max(newCapacity, kMinCapacity);
        if (newCapacity <= capacity) {
            return;
        }
        auto grown = std::make_unique<T*[]>(static_cast<std::size_t>(newCapacity));
        std::copy(items.get(), items.get() + count, grown.get());
        items = std::move(grown);
        capacity = newCapacity;
    }

    std::int32_t GetSize() const { return count; }
    std::int32_t GetCapacity() const { return capacity; }
    T* GetAt(std::int32_t index) const { return IsValidIndex(index) ? items[index] : nullptr; }
    T* operator[](std::int32_t index) const { return GetAt(index); }

    T* const* begin() const { return items.get(); }
    T* const* end() const { return items.get() + count; }

private:
    // Indexes are compared unsigned, so a negative one is simply out of range.
    bool IsValidIndex(std::int32_t index) const
    {
        return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(count);
    }

    void Grow()
    {
        if (capacity * 2 < kMinCapacity) {
            Reserve(kMinCapacity);
            return;
        }
        const std::int64_t grown = static_cast<std::int64_t>(capacity) * 3 / 2;
        Reserve(static_cast<std::int32_t>(std::min<std::int64_t>(grown, INT32_MAX)));
    }

    std::unique_ptr<T*[]> items;
    std::int32_t count = 0;
    std::int32_t capacity = 0;
};
