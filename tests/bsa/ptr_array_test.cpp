/*
 * Checks growth, lookup and ownership in CObPtrArray, using objects that count how many of them
 * are alive.
 */
#include <gtest/gtest.h>

#include "bsa/ob_ptr_array.h"

namespace {

struct c_counted {
    explicit c_counted(int& liveCount) : live(liveCount) { ++live; }
    c_counted(const c_counted&) = delete;
    c_counted& operator=(const c_counted&) = delete;
    virtual ~c_counted() { --live; }
    int& live;
};

}  // namespace

TEST(ObPtrArray, GrowsToThirtyTwoThenByHalfAndDeletesWhatItOwns)
{
    int live = 0;
    {
        CObPtrArray<c_counted> items;
        // Null is ignored, so it takes no slot.
        items.Add(nullptr);
        EXPECT_EQ(items.GetSize(), 0);
        for (int index = 0; index < 33; ++index) {
            items.Add(new c_counted(live));
            if (index == 0) {
                EXPECT_EQ(items.GetCapacity(), 32);
            }
        }
        // The 33rd element no longer fits 32 slots, so the capacity grows by 16 to 48.
        EXPECT_EQ(items.GetCapacity(), 48);
        EXPECT_EQ(live, 33);

        c_counted* third = items[2];
        EXPECT_EQ(items.Find(third), 2);
        EXPECT_EQ(items.Find(nullptr), -1);
        EXPECT_TRUE(items.DeleteIndex(2));
        EXPECT_EQ(live, 32);
        // The deleted object's pointer is compared by value here, not followed.
        EXPECT_EQ(items.Find(third), -1);
        EXPECT_FALSE(items.DeleteIndex(-1));
        EXPECT_FALSE(items.DeleteIndex(32));

        c_counted* first = items[0];
        items.Remove(first);
        EXPECT_EQ(items.GetSize(), 31);
        EXPECT_EQ(live, 32);
        // Remove hands the object back undeleted, so the caller must delete it.
        delete first;
        // With 31 elements left, index 31 is just past the end.
        EXPECT_EQ(items.RemoveIndex(31), nullptr);

        // Asking for less than the capacity does not shrink it.
        items.Reserve(10);
        EXPECT_EQ(items.GetCapacity(), 48);
    }
    EXPECT_EQ(live, 0);
}
