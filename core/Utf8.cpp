#include "core/Utf8.h"

bool Utf8::isValid (const char* data, size_t numBytes)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    size_t i = 0;

    const auto continues = [&] (size_t at, unsigned char low = 0x80, unsigned char high = 0xbf)
    {
        return at < numBytes && bytes[at] >= low && bytes[at] <= high;
    };

    while (i < numBytes)
    {
        const auto c = bytes[i];

        if (c < 0x80)
        {
            i += 1;
        }
        else if (c >= 0xc2 && c <= 0xdf)
        {
            if (! continues (i + 1)) return false;
            i += 2;
        }
        else if (c >= 0xe0 && c <= 0xef)
        {
            // no overlong forms (E0) and no surrogates (ED)
            const unsigned char low = c == 0xe0 ? 0xa0 : 0x80;
            const unsigned char high = c == 0xed ? 0x9f : 0xbf;

            if (! continues (i + 1, low, high) || ! continues (i + 2)) return false;
            i += 3;
        }
        else if (c >= 0xf0 && c <= 0xf4)
        {
            // no overlong forms (F0) and nothing above U+10FFFF (F4)
            const unsigned char low = c == 0xf0 ? 0x90 : 0x80;
            const unsigned char high = c == 0xf4 ? 0x8f : 0xbf;

            if (! continues (i + 1, low, high) || ! continues (i + 2) || ! continues (i + 3)) return false;
            i += 4;
        }
        else
        {
            return false;
        }
    }

    return true;
}
