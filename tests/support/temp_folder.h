// A fresh folder under the system's temporary folder for one test's files; the folder goes,
// with everything in it, when the object goes.
#pragma once

#include <optional>
#include <string>

namespace support {

class TempFolder {
public:
    TempFolder();  // throws std::system_error when the folder cannot be made
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in "/".
    const std::string& Path() const { return m_path; }
    // The full name of a file in the folder.
    std::string File(const std::string& name) const { return m_path + name; }
    // Writes `bytes` as they stand into the file `name` of the folder and returns its full name.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // The bytes of the file `name` of the folder, nothing when it cannot be read.
    std::optional<std::string> ReadFile(const std::string& name) const;

private:
    std::string m_path;
};

}  // namespace support
