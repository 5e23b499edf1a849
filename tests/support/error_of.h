// The runtime or engine error that a call raises, as a number a test can compare.
#pragma once

#include <functional>

#include "platform/vb/error.h"

namespace support {

// The number of the error `call` raises, 0 when it raises none.
inline int ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& error) {
        return error.Number();
    }
    return 0;
}

}  // namespace support
