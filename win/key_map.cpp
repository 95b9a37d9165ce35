/*
 * Maps a Windows virtual key to a key of the key table through a fixed list; a letter's virtual
 * key is its capital's character code, and a key outside the list gives nullopt.
 */
#include "win/key_map.h"

std::optional<c_key> KeyOfVirtualKey(WPARAM virtualKey)
{
    switch (virtualKey) {
    case 'A':
        return c_key::a;
    case VK_DELETE:
        return c_key::del;
    case VK_ESCAPE:
        return c_key::escape;
    case VK_F3:
        return c_key::f3;
    case VK_F4:
        return c_key::f4;
    case VK_F5:
        return c_key::f5;
    case VK_F6:
        return c_key::f6;
    case VK_F7:
        return c_key::f7;
    default:
        return std::nullopt;
    }
}
