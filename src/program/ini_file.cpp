#include "program/ini_file.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"
#include "program/file_open.h"
#include "program/state.h"

namespace program {

namespace {

// The program's folder as the runtime reports it: gsAppPath without its trailing "/".
std::string ProgramFolder() {
    const std::string& appPath = gsAppPath;
    return appPath.size() > 1 && appPath.back() == '/' ? appPath.substr(0, appPath.size() - 1) : appPath;
}

// A numbered file that is closed when it goes, also after a failed write.
class OpenFile {
public:
    explicit OpenFile(int number) : m_number(number) {}
    ~OpenFile() {
        if (m_number == 0) return;
        try {
            vb::Close(m_number);
        } catch (const vb::Error&) {
            // Only reached after a failed write, whose error is the one that passes on.
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    void Close() { vb::Close(std::exchange(m_number, 0)); }

private:
    int m_number;
};

// The 39 lines of the file, in order.
std::vector<std::string> IniLines() {
    std::vector<std::string> lines(gasIniValues.begin() + 1, gasIniValues.begin() + 21);  // 1-20
    lines.insert(lines.end(), {gsIniLine21, gsIniLine22, gsIniLine23, gsIniLine24, gsIniLine25,
                               gasIniValues[33], gasIniValues[34], "78"});
    lines.insert(lines.end(), gasIniValues.begin() + 35, gasIniValues.begin() + 40);  // 35-39
    lines.insert(lines.end(), {gasIniValues[45], gasIniValues[46]});
    lines.insert(lines.end(), gasIniValues.begin() + 40, gasIniValues.begin() + 44);  // 40-43
    return lines;
}

}  // namespace

void SaveIniFile() { SaveIniFile(gsAppPath + kIniFileName); }

void SaveIniFile(const std::string& path) {
    if (vb::Trim(gasIniValues[1]).empty()) gasIniValues[1] = ProgramFolder();
    if (gasIniValues[17].empty()) gasIniValues[17] = "-1";

    const auto fileNumber = static_cast<std::int16_t>(vb::FreeFile());
    std::int16_t errorResult = 0;  // a lasting failure ends the program (error mode "i")
    OpenFileByMode(path, "output", "", "", fileNumber, 0, "i", errorResult);
    OpenFile file(fileNumber);
    for (const std::string& line : IniLines()) vb::PrintLine(fileNumber, vb::Utf8ToCp1252(line));
    file.Close();
}

}  // namespace program
