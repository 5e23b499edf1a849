// The number of the vb::Error an action raises, or 0 when it raises none.
#pragma once

#include "platform/vb/error.h"

namespace vb {

int ErrorNumberOf(const auto& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.Number();
    }
    return 0;
}

}  // namespace vb
