// SHA-256 (FIPS 180-4) of a byte string, as lower-case hex. Used for the salted password hash that
// the catalog keeps; nothing here is secret.
#pragma once

#include <string>
#include <string_view>

namespace dao {

std::string Sha256Hex(std::string_view bytes);

}  // namespace dao
