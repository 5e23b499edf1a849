/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp, writes and reads
 * whole files in it as raw bytes, and removes the folder with everything in it when the object
 * ends.
 */
#include "support/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace support {

TempFolder::TempFolder() {
    const std::string pattern = (std::filesystem::temp_directory_path() / "lumetra-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, nul-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make a folder " + pattern);
    }
    // The trailing slash lets File() join a name by plain concatenation.
    m_path = std::string(name.data()) + "/";
}

TempFolder::~TempFolder() {
    std::error_code ignored;  // a folder left behind must not end the test run
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::optional<std::string> TempFolder::ReadFile(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    // A missing or unreadable file gives nullopt rather than an empty string, so an empty file can
    // still be told apart from one that is not there.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace support
